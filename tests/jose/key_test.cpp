// JWSKey: the algorithm table, sharing and moving keys, loading them from PEM
// and DER, and the check that refuses keys of the wrong type or size.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "error_text.h"
#include "qta/jose/algorithm.h"
#include "qta/jose/key.h"
#include "test_keys.h"

namespace qtajosetest {
namespace {

using qta::JWSAlgorithm;
using qta::JWSKey;

std::string tempPath(const std::string& name) { return testing::TempDir() + "jose_" + name; }

TEST(JWSAlgorithmTable, NamesAndSignatureSizes) {
  const std::pair<const char*, size_t> expected[] = {
      {"none", 0},   {"HS256", 32},  {"HS384", 48},  {"HS512", 64},  {"ES256", 64},
      {"ES384", 96}, {"ES512", 128}, {"RS256", 256}, {"RS384", 256}, {"RS512", 256}};
  for (uint32_t value = 0; value < 10; ++value) {
    const auto algorithm = static_cast<JWSAlgorithm>(value);
    EXPECT_STREQ(qta::jose::algorithmName(algorithm), expected[value].first);
    EXPECT_EQ(qta::jose::signatureSize(algorithm), expected[value].second);
  }
  for (const uint32_t outside : {10u, 0xFFFFFFFFu}) {
    EXPECT_STREQ(qta::jose::algorithmName(static_cast<JWSAlgorithm>(outside)), "none");
    EXPECT_EQ(qta::jose::signatureSize(static_cast<JWSAlgorithm>(outside)), 0u);
  }
}

TEST(JWSKeyOwnership, CopiesShareMovesEmptyTheSource) {
  JWSKey original = jwsKey(JWSAlgorithm::ES256, "P-256");
  EVP_PKEY* handle = original.handle();
  {
    JWSKey copy(original);
    JWSKey assigned;
    assigned = copy;
    EXPECT_EQ(copy.handle(), handle);
    EXPECT_EQ(assigned.handle(), handle);
    EXPECT_EQ(assigned.algorithm(), JWSAlgorithm::ES256);
    assigned = assigned;  // self-assignment keeps the key
    EXPECT_EQ(assigned.handle(), handle);
  }
  // The copies are gone; the original still holds its own reference.
  EXPECT_EQ(EVP_PKEY_bits(original.handle()), 256);

  JWSKey moved(std::move(original));
  EXPECT_EQ(moved.handle(), handle);
  EXPECT_TRUE(original.empty());
  EXPECT_EQ(original.algorithm(), JWSAlgorithm::none);
  JWSKey target = hmacKey(JWSAlgorithm::HS256, "secret");
  target = std::move(moved);
  EXPECT_EQ(target.handle(), handle);
  EXPECT_EQ(moved.handle(), nullptr);

  target.clear();
  EXPECT_TRUE(target.empty());
  EXPECT_EQ(target.algorithm(), JWSAlgorithm::none);
}

TEST(JWSKeyHmac, OnlyHmacAlgorithmsTakeASecret) {
  JWSKey key = hmacKey(JWSAlgorithm::HS384, "secret");
  EXPECT_EQ(key.algorithm(), JWSAlgorithm::HS384);
  EXPECT_NO_THROW(key.checkKey());
  EVP_PKEY* before = key.handle();
  const uint8_t secret[] = {1, 2, 3};
  EXPECT_EQ(errorText([&] { key.setHmacSecret(JWSAlgorithm::RS256, secret, 3); }),
            "49 String not valid : Algorithm must be HMAC");
  EXPECT_TRUE(errorText([&] {
                key.setHmacSecret(JWSAlgorithm::HS256, secret, -1);
              }).starts_with("49 String not valid : "));
  EXPECT_EQ(key.handle(), before);
  EXPECT_EQ(key.algorithm(), JWSAlgorithm::HS384);
}

// Each case loads the key kind for the algorithm through every loader that
// applies and expects the same check result.
struct CheckCase {
  JWSAlgorithm algorithm;
  const char* kind;     // a generatedKey() kind, or "HMAC"
  const char* refusal;  // the text after "49 String not valid : ", or "" when accepted
};

constexpr CheckCase kCheckCases[] = {
    {JWSAlgorithm::RS256, "RSA-2048", ""},
    {JWSAlgorithm::RS256, "RSA-1024", "RSA key size must be 2048 for: RS256"},
    {JWSAlgorithm::RS512, "RSA-3072", "RSA key size must be 2048 for: RS512"},
    {JWSAlgorithm::RS384, "P-384", "key type must be RSA for: RS384"},
    {JWSAlgorithm::ES256, "P-256", ""},
    {JWSAlgorithm::ES384, "P-384", ""},
    {JWSAlgorithm::ES512, "P-521", ""},
    {JWSAlgorithm::ES384, "P-256", "Wrong EC key size for: ES384"},
    {JWSAlgorithm::ES256, "RSA-2048", "key type must be EC for: ES256"},
    {JWSAlgorithm::HS256, "P-256", "key type must be HMAC for: HS256"},
    {JWSAlgorithm::HS512, "HMAC", ""},
    {JWSAlgorithm::none, "RSA-1024", ""},
};

TEST(JWSKeyCheck, RefusesKeysOfTheWrongTypeOrSizeThroughEveryLoader) {
  for (const CheckCase& c : kCheckCases) {
    SCOPED_TRACE(std::string(qta::jose::algorithmName(c.algorithm)) + " " + c.kind);
    const std::string want = *c.refusal ? std::string("49 String not valid : ") + c.refusal : "";
    if (std::string(c.kind) == "HMAC") {
      const JWSKey key = hmacKey(c.algorithm, "k");
      EXPECT_EQ(errorText([&] { key.checkKey(); }), want);
      continue;
    }
    EVP_PKEY* generated = generatedKey(c.kind);
    const std::string privatePem = writePem(generated, true, tempPath("private.pem"));
    const std::string publicPem = writePem(generated, false, tempPath("public.pem"));
    const std::vector<uint8_t> privateDer = derOf(generated, true);
    const std::vector<uint8_t> publicDer = derOf(generated, false);
    JWSKey key;
    const auto load = [&](auto loader) {
      key.clear();
      const std::string result = errorText(loader);
      // The check runs after the key is stored: a refused key is kept.
      EXPECT_EQ(key.algorithm(), c.algorithm);
      EXPECT_FALSE(key.empty());
      return result;
    };
    EXPECT_EQ(load([&] { key.loadPrivateKeyPEM(c.algorithm, privatePem); }), want);
    EXPECT_EQ(load([&] { key.loadPublicKeyPEM(c.algorithm, publicPem); }), want);
    std::remove(privatePem.c_str());
    std::remove(publicPem.c_str());
    // The DER loaders refuse algorithm none before reading (tested below).
    if (c.algorithm == JWSAlgorithm::none) continue;
    EXPECT_EQ(
        load([&] { key.loadPublicKeyDER(c.algorithm, publicDer.data(), int(publicDer.size())); }),
        want);
    // The private one is told the key type to read, so it reads only keys of it.
    if (!want.empty()) continue;
    EXPECT_EQ(load([&] {
                key.loadPrivateKeyDER(c.algorithm, privateDer.data(), int(privateDer.size()));
              }),
              want);
  }
}

// A refused read leaves the key as it was.
void expectUnchanged(const JWSKey& key, EVP_PKEY* handle) {
  EXPECT_EQ(key.handle(), handle);
  EXPECT_EQ(key.algorithm(), JWSAlgorithm::HS256);
}

TEST(JWSKeyLoad, UnreadableFilesAndBytesLeaveTheKeyAlone) {
  JWSKey key = hmacKey(JWSAlgorithm::HS256, "kept");
  EVP_PKEY* handle = key.handle();

  EXPECT_EQ(errorText([&] { key.loadPublicKeyPEM(JWSAlgorithm::RS256, "/no/such.pem"); }),
            std::string("30 File not found : cannot open PEM file: ") + std::strerror(ENOENT));
  expectUnchanged(key, handle);

  const std::string garbage = tempPath("garbage.pem");
  std::ofstream(garbage)
      << "-----BEGIN PRIVATE KEY-----\nbm90IGEga2V5\n-----END PRIVATE KEY-----\n";
  const std::string encrypted =
      writePem(generatedKey("P-256"), true, tempPath("encrypted.pem"), "pass-phrase");
  const std::vector<uint8_t> junk = {0x30, 0x03, 0x02, 0x01, 0x00, 0xFF};
  const struct {
    std::function<void()> load;
    const char* prefix;
  } refused[] = {
      {[&] { key.loadPrivateKeyPEM(JWSAlgorithm::ES256, garbage); }, "PEM_read_PrivateKey: "},
      {[&] { key.loadPublicKeyPEM(JWSAlgorithm::ES256, garbage); }, "PEM_read_PUBKEY: "},
      // An encrypted key is refused at once: nothing asks for a pass-phrase.
      {[&] { key.loadPrivateKeyPEM(JWSAlgorithm::ES256, encrypted); }, "PEM_read_PrivateKey: "},
      {[&] { key.loadPrivateKeyDER(JWSAlgorithm::RS256, junk.data(), 6); }, "d2i_PrivateKey: "},
      {[&] { key.loadPrivateKeyDER(JWSAlgorithm::RS256, junk.data(), -6); }, "d2i_PrivateKey: "},
      {[&] { key.loadPrivateKeyDER(JWSAlgorithm::HS256, junk.data(), 6); }, "d2i_PrivateKey: "},
      {[&] { key.loadPublicKeyDER(JWSAlgorithm::ES256, junk.data(), 6); }, "d2i_PUBKEY: "},
      {[&] { key.loadPublicKeyDER(JWSAlgorithm::ES256, nullptr, 0); }, "d2i_PUBKEY: "},
      {[&] { key.loadPrivateKeyDER(JWSAlgorithm::none, junk.data(), 6); }, "Unsupported algorithm"},
      {[&] { key.loadPublicKeyDER(static_cast<JWSAlgorithm>(10), junk.data(), 6); },
       "Unsupported algorithm"},
  };
  for (const auto& [load, prefix] : refused) {
    const std::string text = errorText(load);
    EXPECT_TRUE(text.starts_with(std::string("49 String not valid : ") + prefix)) << text;
    expectUnchanged(key, handle);
  }
  std::remove(garbage.c_str());
  std::remove(encrypted.c_str());
}

}  // namespace
}  // namespace qtajosetest
