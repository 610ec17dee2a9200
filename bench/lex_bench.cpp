// Lexer throughput on real files, in bytes per second.
//
// Corpus files come from scripts/fetch-corpus.sh and are found in $YASUO_CORPUS, else in
// ${YASUO_CACHE:-$HOME/.cache/yasuo}/corpus. Missing files are reported as skipped.
//
// Without a parser the lexer cannot know whether a "/" starts a regular expression. The
// benchmark guesses as a parser would in the common cases: a "/" or "/=" is read again as a
// regular expression unless the previous significant token ends an operand (an identifier,
// a literal, "this"/"super"/"null"/"true"/"false", a closing bracket, or a postfix "++"/"--").
// Every run also checks that the file lexes without a lexical error.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "jssyntax/lexer.h"
#include "lexbase/input.h"
#include "tests/corpus.h"

namespace {

using namespace jssyntax;

bool endsOperand(TokenType tt) {
  switch (tt) {
  case CloseParenToken:
  case CloseBracketToken:
  case CloseBraceToken:
  case StringToken:
  case TemplateToken:
  case TemplateEndToken:
  case RegExpToken:
  case PrivateIdentifierToken:
  case ThisToken:
  case SuperToken:
  case NullToken:
  case TrueToken:
  case FalseToken:
  case IncrToken:
  case DecrToken:
    return true;
  default:
    return IsIdentifier(tt) || IsNumeric(tt);
  }
}

// Lexes all of `src` (a std::string, so a 0 byte follows it); returns the number of tokens,
// or -1 with `*err` set on a lexical error.
long lexAll(const std::string &src, std::string *err) {
  lexbase::Input in = lexbase::NewInputBorrowed(src);
  Lexer l = NewLexer(std::move(in));
  TokenType prev = ErrorToken;
  long n = 0;
  for (;;) {
    Token t = l.Next();
    switch (t.tt) {
    case ErrorToken:
      if (l.Err() != lexbase::ErrEOF) {
        *err = l.Err()->Text();
        return -1;
      }
      return n;
    case WhitespaceToken:
    case LineTerminatorToken:
    case CommentToken:
    case CommentLineTerminatorToken:
      break;
    case DivToken:
    case DivEqToken:
      if (!endsOperand(prev)) t = l.RegExp();
      if (t.tt == ErrorToken) {
        *err = l.Err()->Text();
        return -1;
      }
      prev = t.tt;
      break;
    default:
      prev = t.tt;
    }
    n++;
  }
}

void BM_Lex(benchmark::State &state, const char *relPath) {
  std::string path = corpus::Dir() + "/" + relPath;
  std::string src;
  if (!corpus::ReadFile(path, &src)) {
    state.SkipWithError(("missing " + path + "; run scripts/fetch-corpus.sh").c_str());
    return;
  }
  long tokens = 0;
  for (auto _ : state) {
    std::string err;
    tokens = lexAll(src, &err);
    if (tokens < 0) {
      state.SkipWithError(err.c_str());
      return;
    }
    benchmark::DoNotOptimize(tokens);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(src.size()));
  state.counters["tokens"] = static_cast<double>(tokens);
}

BENCHMARK_CAPTURE(BM_Lex, typescript, "node_modules/typescript/lib/typescript.js")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lex, three_core, "node_modules/three/build/three.core.js")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Lex, three_module, "node_modules/three/build/three.module.js")
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
