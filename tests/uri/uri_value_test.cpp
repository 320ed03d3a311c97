#include <gtest/gtest.h>

#include <string>

#include "qta/uri/uri.h"
#include "uri/describe.h"

namespace {

using qtatest::describe;

TEST(URIValue, ParseFailureIsToldApartFromAnEmptyText) {
  for (const char* empty : {"", "?", "#", "?#"}) {
    EXPECT_TRUE(qta::URI::tryParse(empty).has_value()) << empty;
  }
  EXPECT_FALSE(qta::URI::tryParse("http://h:x/").has_value());
  EXPECT_EQ(describe(qta::URI()), describe(qta::URI("http://h:x/")));
}

TEST(URIValue, ComponentConstructorFillsTheDefaultPort) {
  EXPECT_EQ(describe(qta::URI("https", "Host", 0)), "https||Host|443|||");
  EXPECT_EQ(describe(qta::URI("https", "h", 8443)), "https||h|8443|||");
  EXPECT_EQ(qta::URI("rtsp", "cam", 0).toString(), "rtsp://cam");
}

TEST(URIValue, SettersChangeOnlyTheirOwnCopy) {
  const qta::URI original("http://u@h/a?q#f");
  qta::URI copy = original;
  copy.setScheme("HTTPS");
  EXPECT_TRUE(copy.setHost("Other.Example"));
  copy.setPort(0);
  copy.setPath(qta::URI("/x/y/").path());
  copy.setUserInfo("me:p%41 s");
  copy.setQuery("a%3db c");
  copy.setFragment("%2a[x]");
  EXPECT_EQ(original.toString(), "http://u@h/a?q#f");
  EXPECT_EQ(copy.toString(), "https://me:pA%20s@other.example/x/y/?a%3Db%20c#*[x]");
}

TEST(URIValue, SetHostChecksTheHost) {
  qta::URI uri("http://h/");
  EXPECT_FALSE(uri.setHost("a b"));
  EXPECT_FALSE(uri.setHost("[::1"));
  EXPECT_EQ(uri.host(), "h");
  EXPECT_TRUE(uri.setHost("[fe80::1%eth0]"));
  EXPECT_EQ(uri.toString(), "http://[fe80::1%25eth0]/");

  qta::URI bare;
  bare.setScheme("ftp");
  EXPECT_TRUE(bare.setHost("files"));
  EXPECT_EQ(bare.port(), 21u);  // a new host gets the scheme's default port
}

}  // namespace
