#include "jsminifier/state.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace jsminifier {
namespace {

// The writer driven directly, as the statement and expression writers drive it.
class WriterTest : public ::testing::Test {
protected:
  WriterTest() : r(arena, true, true), m(o, out, r, arena) {}

  jssyntax::Arena arena;
  Minifier o;
  lexbase::Buffer out;
  renamer r;
  jsMinifier m;
};

TEST_F(WriterTest, SeparationRequests) {
  struct Case {
    const char *want;
    std::function<void(jsMinifier &)> run;
  } cases[] = {
      {"a- --b",
       [](jsMinifier &m) {
         m.write("a"), m.write("-"), m.writeSpaceBefore('-'), m.write("--"), m.write("b");
       }},
      {"a+ ++b",
       [](jsMinifier &m) {
         m.write("a"), m.write("+"), m.writeSpaceBefore('+'), m.write("++"), m.write("b");
       }},
      {"a-b",
       [](jsMinifier &m) { m.write("a"), m.write("-"), m.writeSpaceBefore('-'), m.write("b"); }},
      {"a/ /x/",
       [](jsMinifier &m) { m.write("a"), m.write("/"), m.writeSpaceBefore('/'), m.write("/x/"); }},
      // A request lasts for one text only.
      {"a-(-b)",
       [](jsMinifier &m) {
         m.write("a"), m.write("-"), m.writeSpaceBefore('-'), m.write("("), m.write("-"),
             m.write("b"), m.write(")");
       }},
      {"return x",
       [](jsMinifier &m) { m.write(returnBytes), m.writeSpaceBeforeIdent(), m.write("x"); }},
      {"return\"s\"",
       [](jsMinifier &m) { m.write(returnBytes), m.writeSpaceBeforeIdent(), m.write("\"s\""); }},
      {"return[1]",
       [](jsMinifier &m) {
         m.write(returnBytes), m.writeSpaceBeforeIdent(), m.write("["), m.write("1"), m.write("]");
       }},
      {"return $",
       [](jsMinifier &m) { m.write(returnBytes), m.writeSpaceBeforeIdent(), m.write("$"); }},
      {"typeof \\u0061",
       [](jsMinifier &m) { m.write("typeof"), m.writeSpaceBeforeIdent(), m.write("\\u0061"); }},
      {"typeof é",
       [](jsMinifier &m) { m.write("typeof"), m.writeSpaceBeforeIdent(), m.write("é"); }},
      {"case 1", [](jsMinifier &m) { m.write("case"), m.writeSpaceBeforeIdent(), m.write("1"); }},
      // Before "in", "of" and "instanceof": flags would swallow the keyword after a literal.
      {"/re/ in y",
       [](jsMinifier &m) {
         m.write("/re/"), m.writeSpaceAfterIdent(), m.write(inBytes), m.writeSpaceBeforeIdent(),
             m.write("y");
       }},
      {"/re/g in y",
       [](jsMinifier &m) {
         m.write("/re/g"), m.writeSpaceAfterIdent(), m.write(inBytes), m.writeSpaceBeforeIdent(),
             m.write("y");
       }},
      {"a in[]",
       [](jsMinifier &m) {
         m.write("a"), m.writeSpaceAfterIdent(), m.write(inBytes), m.writeSpaceBeforeIdent(),
             m.write("["), m.write("]");
       }},
      {"a[0]in b",
       [](jsMinifier &m) {
         m.write("a"), m.write("["), m.write("0"), m.write("]"), m.writeSpaceAfterIdent(),
             m.write(inBytes), m.writeSpaceBeforeIdent(), m.write("b");
       }},
      {"\"s\"in b",
       [](jsMinifier &m) {
         m.write("\"s\""), m.writeSpaceAfterIdent(), m.write(inBytes), m.writeSpaceBeforeIdent(),
             m.write("b");
       }},
      {"a/b",
       [](jsMinifier &m) { m.write("a"), m.write("/"), m.writeSpaceAfterIdent(), m.write("b"); }},
      {"in", [](jsMinifier &m) { m.writeSpaceAfterIdent(), m.write(inBytes); }},
      // Statements: the ";" only between statements, never at the end.
      {"a();b()",
       [](jsMinifier &m) {
         for (const char *name : {"a", "b"}) {
           m.writeSemicolon();
           m.write(name), m.write("("), m.write(")"), m.requireSemicolon();
         }
       }},
      {"{a();b()}",
       [](jsMinifier &m) {
         m.write(openBraceBytes), m.needsSemicolon = false;
         for (const char *name : {"a", "b"}) {
           m.writeSemicolon();
           m.write(name), m.write("("), m.write(")"), m.requireSemicolon();
         }
         m.write(closeBraceBytes), m.needsSemicolon = false;
       }},
      // The ";" drops a space request made before it but leaves `prev` alone.
      {"do x();while(a)",
       [](jsMinifier &m) {
         m.write(doBytes), m.writeSpaceBeforeIdent(), m.write("x"), m.write("("), m.write(")"),
             m.requireSemicolon(), m.writeSemicolon(), m.write(whileOpenBytes), m.write("a"),
             m.write(")");
       }},
      {"a;b",
       [](jsMinifier &m) {
         m.write("a"), m.requireSemicolon(), m.writeSpaceBeforeIdent(), m.writeSemicolon(),
             m.write("b");
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.want);
    lexbase::Buffer buf;
    jsMinifier w(o, buf, r, arena);
    c.run(w);
    EXPECT_EQ(buf.Bytes(), c.want);
  }
}

TEST_F(WriterTest, WriteResetsRequestsAndRemembersText) {
  m.writeSpaceBeforeIdent();
  m.writeSpaceBefore('+');
  m.expectExpr = expectExprStmt;
  m.groupedStmt = true;
  m.inFor = true;
  m.requireSemicolon();
  m.write("x");
  EXPECT_EQ(m.prev, "x");
  EXPECT_FALSE(m.needsSpace);
  EXPECT_EQ(m.spaceBefore, 0);
  EXPECT_EQ(m.expectExpr, expectAny);
  // Not the writer's to clear.
  EXPECT_TRUE(m.groupedStmt && m.inFor && m.needsSemicolon);

  m.writeSpaceBefore('-');
  m.writeSemicolon();
  EXPECT_EQ(m.prev, "x"); // the ";" is not the last text
  EXPECT_EQ(m.spaceBefore, '-');
  EXPECT_EQ(out.Bytes(), " x;");
}

TEST_F(WriterTest, TextFromScratchOutlivesReuse) {
  m.scratch = "/re/";
  m.write(m.scratch);
  m.scratch.assign(100, 'x'); // the next literal, rewritten before `prev` is looked at
  EXPECT_EQ(m.prev, "/re/");
  m.writeSpaceAfterIdent();
  m.write(inBytes);
  EXPECT_EQ(out.Bytes(), "/re/ in");
}

TEST(StartsWithScriptClose, AnyLetterCase) {
  for (std::string_view b : {"/script>", "/SCRIPT>/", "/ScRiPt", "/script"})
    EXPECT_TRUE(startsWithScriptClose(b)) << b;
  for (std::string_view b : {"/scrip", "", "script>", "/scriqt>", "/ script>"})
    EXPECT_FALSE(startsWithScriptClose(b)) << b;
  EXPECT_TRUE(startsWithScriptClose(regExpScriptBytes));
}

TEST(MinVersion, ZeroMeansNewest) {
  struct Case {
    int64_t version, feature;
    bool want;
  } cases[] = {{0, 2015, true},    {0, 2099, true},    {2018, 2019, false},
               {2019, 2019, true}, {2020, 2015, true}, {2015, 2020, false}};
  for (const Case &c : cases) {
    Minifier o;
    o.Version = c.version;
    EXPECT_EQ(o.minVersion(c.feature), c.want) << c.version << " " << c.feature;
  }
}

} // namespace
} // namespace jsminifier
