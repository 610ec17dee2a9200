/*
 * Drives the output writer by hand and compares the bytes it produces with the text wanted. Tables
 * of wanted text and lambdas go through one shared runner, which gives each case its own sink and
 * writer, so no request or last text carries over. Within a lambda the order of calls is what is
 * tested: a request acts on the text after it, while some calls look back at the text before them.
 * Tests that need a return value, two sinks or calls after the end build their writers themselves.
 * The last two tests cover a prefix check used for regular expressions and the version comparison
 * of the minifier.
 */
#include "jsminifier/writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "jsminifier/bytes.h"
#include "jsminifier/minifier.h"

namespace jsminifier {
namespace {

using namespace jssyntax;

// The writer driven directly, as the statement and expression writers drive it.
struct Case {
  // The exact bytes expected in the sink, which also name the case when it fails.
  const char *want;
  // Gets the writer by reference and may hold expectations of its own on the state between two
  // writes.
  std::function<void(writer &)> run;
};

void expectAll(std::initializer_list<Case> cases) {
  for (const Case &c : cases) {
    // Labels every failure of this round, including those raised inside `run`, since the cases
    // share the same check lines.
    SCOPED_TRACE(c.want);
    lexbase::Buffer buf;
    writer w(buf);
    c.run(w);
    // `finish` has to come before the bytes are read: until then the text may still be in the
    // writer's own buffer. It returns the first error of the sink, so false means none.
    EXPECT_FALSE(w.finish());
    EXPECT_EQ(buf.Bytes(), c.want);
  }
}

TEST(Writer, SeparationRequests) {
  expectAll({
      {"a- --b",
       [](writer &m) {
         // "--" begins with the requested byte, so a space goes in; without it "a---b" would be
         // read as `a-- - b`.
         m.write("a"), m.write("-"), m.writeSpaceBefore('-'), m.write("--"), m.write("b");
       }},
      {"a+ ++b",
       [](writer &m) {
         m.write("a"), m.write("+"), m.writeSpaceBefore('+'), m.write("++"), m.write("b");
       }},
      {"a-b", [](writer &m) { m.write("a"), m.write("-"), m.writeSpaceBefore('-'), m.write("b"); }},
      {"a/ /x/",
       [](writer &m) { m.write("a"), m.write("/"), m.writeSpaceBefore('/'), m.write("/x/"); }},
      // A request lasts for one text only.
      {"a-(-b)",
       [](writer &m) {
         // "(" does not begin with "-", so it gets no space, yet writing it sets the request to 0.
         // The "-" after it is therefore written directly.
         m.write("a"), m.write("-"), m.writeSpaceBefore('-'), m.write("("), m.write("-"),
             m.write("b"), m.write(")");
       }},
      {"return x",
       [](writer &m) { m.write(returnBytes), m.writeSpaceBeforeIdent(), m.write("x"); }},
      {"return\"s\"",
       [](writer &m) { m.write(returnBytes), m.writeSpaceBeforeIdent(), m.write("\"s\""); }},
      {"return[1]",
       [](writer &m) {
         // The request asks for a space only before a text that can continue an identifier, and
         // "[" cannot.
         m.write(returnBytes), m.writeSpaceBeforeIdent(), m.write("["), m.write("1"), m.write("]");
       }},
      {"return $",
       [](writer &m) { m.write(returnBytes), m.writeSpaceBeforeIdent(), m.write("$"); }},
      {"typeof \\u0061",
       [](writer &m) { m.write("typeof"), m.writeSpaceBeforeIdent(), m.write("\\u0061"); }},
      {"typeof é", [](writer &m) { m.write("typeof"), m.writeSpaceBeforeIdent(), m.write("é"); }},
      {"case 1", [](writer &m) { m.write("case"), m.writeSpaceBeforeIdent(), m.write("1"); }},
      // Before "in", "of" and "instanceof": flags would swallow the keyword after a literal.
      {"/re/ in y",
       [](writer &m) {
         // `writeSpaceAfterIdent` acts at once on the last text: "/re/" is longer than one byte
         // and begins with "/", so the space is put before the keyword is written.
         m.write("/re/"), m.writeSpaceAfterIdent(), m.write(inBytes), m.writeSpaceBeforeIdent(),
             m.write("y");
       }},
      {"/re/g in y",
       [](writer &m) {
         m.write("/re/g"), m.writeSpaceAfterIdent(), m.write(inBytes), m.writeSpaceBeforeIdent(),
             m.write("y");
       }},
      {"a in[]",
       [](writer &m) {
         m.write("a"), m.writeSpaceAfterIdent(), m.write(inBytes), m.writeSpaceBeforeIdent(),
             m.write("["), m.write("]");
       }},
      {"a[0]in b",
       [](writer &m) {
         // Only the last text counts, here "]", which does not end an identifier, so the keyword
         // follows without a space.
         m.write("a"), m.write("["), m.write("0"), m.write("]"), m.writeSpaceAfterIdent(),
             m.write(inBytes), m.writeSpaceBeforeIdent(), m.write("b");
       }},
      {"\"s\"in b",
       [](writer &m) {
         m.write("\"s\""), m.writeSpaceAfterIdent(), m.write(inBytes), m.writeSpaceBeforeIdent(),
             m.write("b");
       }},
      {"a/b",
       [](writer &m) { m.write("a"), m.write("/"), m.writeSpaceAfterIdent(), m.write("b"); }},
      {"in", [](writer &m) { m.writeSpaceAfterIdent(), m.write(inBytes); }},
      // Statements: the ";" only between statements, never at the end.
      {"a();b()",
       [](writer &m) {
         // The separator is asked for at the head of each round: the first finds nothing pending,
         // the second puts the ";" that "a()" required. The one "b()" requires is dropped by
         // `finish`.
         for (const char *name : {"a", "b"}) {
           m.writeSemicolon();
           m.write(name), m.write("("), m.write(")"), m.requireSemicolon();
         }
       }},
      {"{a();b()}",
       [](writer &m) {
         // Closing the block clears the ";" left pending by "b()", so none stands before "}".
         m.openBlock();
         for (const char *name : {"a", "b"}) {
           m.writeSemicolon();
           m.write(name), m.write("("), m.write(")"), m.requireSemicolon();
         }
         m.closeBlock();
       }},
      // The ";" drops a space request made before it but leaves `prev` alone.
      {"do x();while(a)",
       [](writer &m) {
         m.write(doBytes), m.writeSpaceBeforeIdent(), m.write("x"), m.write("("), m.write(")"),
             m.requireSemicolon(), m.writeSemicolon(), m.write(whileOpenBytes), m.write("a"),
             m.write(")");
       }},
      {"a;b",
       [](writer &m) {
         // `writeSemicolon` masks out the identifier request, because the ";" already keeps "a"
         // and "b" apart.
         m.write("a"), m.requireSemicolon(), m.writeSpaceBeforeIdent(), m.writeSemicolon(),
             m.write("b");
       }},
  });
}

TEST(Writer, WriteResetsRequestsAndRemembersText) {
  expectAll({
      // A write clears both space requests and ends what the next expression opens.
      {" xy",
       [](writer &m) {
         // The request looks only at the text that follows, so a space appears even at the very
         // start. Writing "x" uses it up, and "y" is joined on.
         m.writeSpaceBeforeIdent(), m.write("x"), m.write("y");
         EXPECT_EQ(m.expected(), expectAny);
       }},
      {"x+", [](writer &m) { m.writeSpaceBefore('+'), m.write("x"), m.write("+"); }},
      {"(",
       [](writer &m) {
         // `expected` compares the write position with the one noted here, so the single byte "("
         // is enough to end the expectation.
         m.expect(expectExprStmt);
         EXPECT_EQ(m.expected(), expectExprStmt);
         m.write("(");
         EXPECT_EQ(m.expected(), expectAny);
       }},
      // A pending ";" outlives writes until `writeSemicolon` or the end of a block.
      {"x;", [](writer &m) { m.requireSemicolon(), m.write("x"), m.writeSemicolon(); }},
      {"{x}",
       [](writer &m) {
         // Both braces clear the pending flag: the first `writeSemicolon` finds nothing after "{",
         // and the last finds nothing after "}".
         m.requireSemicolon(), m.openBlock(), m.writeSemicolon(), m.write("x"),
             m.requireSemicolon(), m.closeBlock(), m.writeSemicolon();
       }},
      // The ";" is not the last text, and a request for a byte survives it.
      {"x; in",
       [](writer &m) {
         // The ";" is put as a bare byte, so the last text is still "x". That ends an identifier,
         // hence the space after the ";".
         m.write("x"), m.requireSemicolon(), m.writeSemicolon(), m.writeSpaceAfterIdent(),
             m.write(inBytes);
       }},
      {"x; -",
       [](writer &m) {
         // Only the identifier bit is cleared by `writeSemicolon`; the "-" in the low byte stays
         // and matches the next text.
         m.write("x"), m.writeSpaceBefore('-'), m.requireSemicolon(), m.writeSemicolon(),
             m.write("-");
       }},
      // A comma and a text written at once: the text is the last one, requests are kept.
      {"1,2..", [](writer &m) { m.write("1"), m.writeCommaAnd("2"), m.writeDot(); }},
      {"a,b", [](writer &m) { m.write("a"), m.writeSpaceBeforeIdent(), m.writeCommaAnd("b"); }},
      {"a-,-1", [](writer &m) { m.write("a-"), m.writeSpaceBefore('-'), m.writeCommaAnd("-1"); }},
      // A dot and a name written at once: the name is the last text; a dot after a number
      // is doubled, and a pending request is dropped as a "." drops it.
      {"a.b.c", [](writer &m) { m.write("a"), m.writeDotAnd("b"), m.writeDotAnd("c"); }},
      {"1..b.", [](writer &m) { m.write("1"), m.writeDotAnd("b"), m.writeDot(); }},
      {"a.in", [](writer &m) { m.write("a"), m.writeSpaceBeforeIdent(), m.writeDotAnd("in"); }},
      // A ";" standing as a statement leaves none pending.
      {"do;while(",
       [](writer &m) {
         // Here the ";" is a real text: it uses up the space request without needing a space, and
         // the flag is cleared, so `writeSemicolon` adds no second one.
         m.write(doBytes), m.writeSpaceBeforeIdent(), m.writeEmptyStmt(), m.writeSemicolon(),
             m.write(whileOpenBytes);
       }},
  });
}

// Long lists cross the edge of the room made ahead at every place in a comma-and-text write.
TEST(Writer, CommaAndTextThroughGrowth) {
  lexbase::Buffer joined, apart;
  writer j(joined), a(apart);
  j.write("["), a.write("[");
  // Items are 0 to 18 bytes long, 29,984 bytes in all with the commas and the bracket, far beyond
  // the 1024 spare bytes an in-memory sink gets at a time. The varying lengths shift where each
  // refill falls.
  for (int k = 0; k < 3000; k++) {
    std::string item(static_cast<size_t>(k % 19), static_cast<char>('0' + k % 10));
    // The joined path needs room for the item plus one byte for the comma; with less it falls back
    // to two separate writes, and the output must not show which was taken.
    j.writeCommaAnd(item);
    a.write(","), a.write(item);
  }
  EXPECT_FALSE(j.finish());
  EXPECT_FALSE(a.finish());
  EXPECT_EQ(joined.Bytes(), apart.Bytes());
}

TEST(Writer, Operators) {
  // Operand texts stand for what the expression writer writes around each operator.
  expectAll({
      {"a- -b",
       [](writer &m) {
         // The first operator leaves a request for "-" and the second begins with that byte, so
         // they are parted.
         m.write("a"), m.writeOperator(SubToken), m.writeOperator(NegToken), m.write("b");
       }},
      {"a+ +b",
       [](writer &m) {
         m.write("a"), m.writeOperator(AddToken), m.writeOperator(PosToken), m.write("b");
       }},
      {"a- --b",
       [](writer &m) {
         m.write("a"), m.writeOperator(SubToken), m.writeOperator(PreDecrToken), m.write("b");
       }},
      {"a+ ++b",
       [](writer &m) {
         m.write("a"), m.writeOperator(AddToken), m.writeOperator(PreIncrToken), m.write("b");
       }},
      {"a+++b",
       [](writer &m) {
         // A postfix "++" leaves no request, so "+" may follow directly: "a+++b" is read as `a++ +
         // b`.
         m.write("a"), m.writeOperator(PostIncrToken), m.writeOperator(AddToken), m.write("b");
       }},
      {"a-b", [](writer &m) { m.write("a"), m.writeOperator(SubToken), m.write("b"); }},
      {"a/ /x/", [](writer &m) { m.write("a"), m.writeOperator(DivToken), m.writeRegExp("/x/"); }},
      {"a*/x/", [](writer &m) { m.write("a"), m.writeOperator(MulToken), m.writeRegExp("/x/"); }},
      // "-->", "<!--" and "</script" never form.
      {"a-- >b",
       [](writer &m) {
         // "--" leaves no request here; it is ">" that looks back, finds a "-" as the last byte
         // and puts the space itself.
         m.write("a"), m.writeOperator(PostDecrToken), m.writeOperator(GtToken), m.write("b");
       }},
      {"a-- >>=b",
       [](writer &m) {
         // The guard tests the first byte of the operator, so longer ones beginning with ">" are
         // covered too.
         m.write("a"), m.writeOperator(PostDecrToken), m.writeOperator(GtGtEqToken), m.write("b");
       }},
      {"a<! --b",
       [](writer &m) {
         // The "!" sees "<" before it and requests a space before "-", which "--" then triggers.
         m.write("a"), m.writeOperator(LtToken), m.writeOperator(NotToken),
             m.writeOperator(PreDecrToken), m.write("b");
       }},
      {"a<!b",
       [](writer &m) {
         m.write("a"), m.writeOperator(LtToken), m.writeOperator(NotToken), m.write("b");
       }},
      {"a< /script>/",
       [](writer &m) { m.write("a"), m.writeOperator(LtToken), m.writeRegExp("/script>/"); }},
      {"a< /SCRIPT>/i",
       [](writer &m) { m.write("a"), m.writeOperator(LtToken), m.writeRegExp("/SCRIPT>/i"); }},
      {"a</x/", [](writer &m) { m.write("a"), m.writeOperator(LtToken), m.writeRegExp("/x/"); }},
      // Word operators are kept apart from names and regular-expression flags on both sides.
      {"a in b", [](writer &m) { m.write("a"), m.writeOperator(InToken), m.write("b"); }},
      {"/re/g instanceof[]",
       [](writer &m) {
         m.writeRegExp("/re/g"), m.writeOperator(InstanceofToken), m.write("["), m.write("]");
       }},
      {"\"s\"in b", [](writer &m) { m.write("\"s\""), m.writeOperator(InToken), m.write("b"); }},
      {"typeof a", [](writer &m) { m.writeOperator(TypeofToken), m.write("a"); }},
      {"typeof typeof a",
       [](writer &m) { m.writeOperator(TypeofToken), m.writeOperator(TypeofToken), m.write("a"); }},
      {"delete a", [](writer &m) { m.writeOperator(DeleteToken), m.write("a"); }},
      {"await a", [](writer &m) { m.writeOperator(AwaitToken), m.write("a"); }},
      // An operator's request replaces the one pending before it.
      {"a in+b",
       [](writer &m) {
         // `in` requests a space before an identifier; "+" is none, so it is written directly and
         // leaves its own request for "+".
         m.write("a"), m.writeOperator(InToken), m.writeOperator(PosToken), m.write("b");
       }},
      {"a- -b",
       [](writer &m) {
         m.write("a"), m.writeSpaceBeforeIdent(), m.writeOperator(SubToken),
             m.writeOperator(NegToken), m.write("b");
       }},
      {"void(a)",
       [](writer &m) { m.writeOperator(VoidToken), m.write("("), m.write("a"), m.write(")"); }},
      {"!a", [](writer &m) { m.writeOperator(NotToken), m.write("a"); }},
  });
  // Only a "!" right after "<" reports the guard.
  lexbase::Buffer buf;
  writer w(buf);
  EXPECT_FALSE(w.writeOperator(NotToken));
  w.write("a");
  EXPECT_FALSE(w.writeOperator(LtToken));
  // The last text is now "<", so the caller is told to keep the operand as it is. After this call
  // it is "!", and the next one returns false.
  EXPECT_TRUE(w.writeOperator(NotToken));
  EXPECT_FALSE(w.writeOperator(NotToken));
}

TEST(Writer, MemberDot) {
  // The dot is doubled only after a text made up entirely of digits. "1.5" and "1e3" begin with a
  // digit but hold another character, so one dot is enough.
  expectAll({
      {"1..a", [](writer &m) { m.write("1"), m.writeDot(), m.write("a"); }},
      {"16..a", [](writer &m) { m.write("16"), m.writeDot(), m.write("a"); }},
      {"1.5.a", [](writer &m) { m.write("1.5"), m.writeDot(), m.write("a"); }},
      {"1e3.a", [](writer &m) { m.write("1e3"), m.writeDot(), m.write("a"); }},
      {"a1.b", [](writer &m) { m.write("a1"), m.writeDot(), m.write("b"); }},
      {"x[1].a",
       [](writer &m) {
         m.write("x"), m.write("["), m.write("1"), m.write("]"), m.writeDot(), m.write("a");
       }},
  });
}

TEST(Writer, TextFromScratchOutlivesReuse) {
  lexbase::Buffer out;
  writer m(out);
  m.scratch() = "/re/";
  m.write(m.scratch());
  // `write` copied the bytes into the output buffer and the last text points there, so overwriting
  // the scratch string does not change what the next call looks at.
  m.scratch().assign(100, 'x'); // the next literal, rewritten before the last text is looked at
  m.writeSpaceAfterIdent();
  m.write(inBytes);
  EXPECT_FALSE(m.finish());
  EXPECT_EQ(out.Bytes(), "/re/ in");
}

TEST(Writer, FinishDropsThePendingSemicolon) {
  lexbase::Buffer out;
  writer m(out);
  m.write("a"), m.requireSemicolon();
  EXPECT_FALSE(m.finish());
  // The flag was cleared by `finish`, so this late call puts nothing and the sink still holds "a".
  m.writeSemicolon();
  EXPECT_EQ(out.Bytes(), "a");
}

TEST(StartsWithScriptClose, AnyLetterCase) {
  for (std::string_view b : {"/script>", "/SCRIPT>/", "/ScRiPt", "/script"})
    EXPECT_TRUE(startsWithScriptClose(b)) << b;
  // "/scrip" is one byte short of the prefix, while "script>" has the needed seven bytes and fails
  // on the first.
  for (std::string_view b : {"/scrip", "", "script>", "/scriqt>", "/ script>"})
    EXPECT_FALSE(startsWithScriptClose(b)) << b;
  EXPECT_TRUE(startsWithScriptClose(regExpScriptBytes));
}

TEST(MinVersion, ZeroMeansNewest) {
  struct Case {
    int64_t version, feature;
    // For a version other than 0 the wanted answer is whether it is at least the feature's: 2018
    // against 2019 is false, 2019 against 2019 true.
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
