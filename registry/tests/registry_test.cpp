/*
 * Checks how the registry picks a minifier, what it passes on and how long it holds its lock. Most
 * tests register a Recorder's function, run a minification into a Buffer and then compare the
 * recorded arguments and the written tag. MTestPeer reaches the private members, to add pattern
 * entries and to probe the mutex from a second thread.
 */
#include "registry/registry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>

namespace registry {

// Reaches the parts of `M` that no operation of the program touches.
struct MTestPeer {
  // Changes `pattern` without taking the mutex, so call it only while no minification is running
  // on `m`.
  static void AddPattern(M &m, const char *re, MinifierFunc f) {
    m.pattern.emplace_back(std::regex(re), std::make_shared<MinifierFunc>(std::move(f)));
  }
  // Whether another thread could register right now.
  static bool WriteLockFree(M &m) {
    bool free = false;
    // The probe needs its own thread: calling try_lock on a thread that already holds the mutex,
    // even shared, is undefined behaviour. A lock it gets must also be released on that thread.
    std::thread t([&] {
      free = m.mutex.try_lock();
      if (free) {
        m.mutex.unlock();
      }
    });
    // Joining makes the thread's write to `free` visible here before it is read.
    t.join();
    return free;
  }
};

namespace {

using lexbase::Buffer;
using lexbase::ByteReader;
using lexbase::ByteWriter;
using lexbase::Err;
using lexbase::Params;

// Records what a minifier was called with and answers with `result`.
struct Recorder {
  int calls = 0;
  M *m = nullptr;
  ByteWriter *w = nullptr;
  ByteReader *r = nullptr;
  std::optional<Params> params;
  // Null unless a test sets it, which stands for success.
  Err result;

  // The returned function captures `this` and the bare `tag` pointer, so the Recorder and the tag
  // text must outlive every run of it.
  MinifierFunc Func(const char *tag = "") {
    return MinifierFunc([this, tag](M &m, ByteWriter &w, ByteReader &r, const Params *params) {
      calls++;
      this->m = &m;
      this->w = &w;
      this->r = &r;
      // Copied because the pointed-to parameters belong to the running Minify call and are gone
      // once the test inspects them.
      this->params = params ? std::optional<Params>(*params) : std::nullopt;
      // A failed write takes precedence over `result`.
      if (Err err = w.Write(tag)) {
        return err;
      }
      return result;
    });
  }
};

TEST(RegistryTest, DispatchesByMediaType) {
  struct Case {
    std::string mediatype;
    bool found;
    std::optional<Params> params;
  } cases[] = {
      {"text/javascript", true, std::nullopt},
      {" text/javascript ; inline=1", true, Params{{"inline", "1"}}},
      {"text/javascript;inline=1;x", true, Params{{"inline", "1"}, {"x", ""}}},
      {"TEXT/JAVASCRIPT", false, std::nullopt}, // no case folding
      {"application/javascript", false, std::nullopt},
      {"text/javascriptx", false, std::nullopt},
      {"", false, std::nullopt},
  };
  for (const Case &c : cases) {
    // A new registry and Recorder for each case, so a call count of 1 or 0 belongs to that case
    // alone.
    M m = New();
    Recorder rec;
    m.AddFunc("text/javascript", rec.Func("out"));
    Buffer w;
    lexbase::Reader r("input");
    Err err = m.Minify(c.mediatype, w, r);
    if (!c.found) {
      EXPECT_EQ(err, ErrNotExist) << c.mediatype; // the very same value
      EXPECT_EQ(rec.calls, 0) << c.mediatype;
      EXPECT_EQ(w.Bytes(), "") << c.mediatype;
      continue;
    }
    EXPECT_EQ(err, nullptr) << c.mediatype;
    EXPECT_EQ(rec.calls, 1) << c.mediatype;
    EXPECT_EQ(rec.m, &m) << c.mediatype;
    EXPECT_EQ(rec.w, &w) << c.mediatype;
    EXPECT_EQ(rec.r, &r) << c.mediatype;
    EXPECT_EQ(rec.params, c.params) << c.mediatype;
    EXPECT_EQ(w.Bytes(), "out") << c.mediatype;
  }
  EXPECT_EQ(ErrNotExist->Text(), "minifier does not exist for mimetype");
}

TEST(RegistryTest, MinifierErrorPassesThroughUnchanged) {
  M m = New();
  Recorder rec;
  rec.result = lexbase::NewTextError("boom");
  m.AddFunc("text/javascript", rec.Func());
  Buffer w;
  lexbase::Reader r("");
  // Compares the error values themselves, so a new error with the same text "boom" would not pass.
  EXPECT_EQ(m.Minify("text/javascript", w, r), rec.result);
}

TEST(RegistryTest, LaterRegistrationReplacesEarlier) {
  M m = New();
  Recorder first, second;
  m.AddFunc("text/javascript", first.Func("first"));
  m.AddFunc("text/javascript", second.Func("second"));
  Buffer w;
  lexbase::Reader r("");
  EXPECT_EQ(m.Minify("text/javascript", w, r), nullptr);
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(second.calls, 1);
  EXPECT_EQ(w.Bytes(), "second");
}

TEST(RegistryTest, PatternsAreSearchedInOrderAfterExactEntries) {
  M m = New();
  Recorder exact, js, any;
  m.AddFunc("text/javascript", exact.Func("exact"));
  MTestPeer::AddPattern(m, "javascript", js.Func("js")); // found anywhere in the media type
  // "^" matches any media type, so it has to come last. "application/javascript" fits both
  // patterns and must run "js", while "text/css" reaches "any".
  MTestPeer::AddPattern(m, "^", any.Func("any"));
  struct Case {
    const char *mimetype;
    const char *ran;
  } cases[] = {
      {"text/javascript", "exact"},
      {"application/javascript", "js"},
      {"text/css", "any"},
  };
  for (const Case &c : cases) {
    Buffer w;
    lexbase::Reader r("");
    EXPECT_EQ(m.MinifyMimetype(c.mimetype, w, r, nullptr), nullptr) << c.mimetype;
    EXPECT_EQ(w.Bytes(), c.ran) << c.mimetype;
  }
}

TEST(RegistryTest, ReadLockHeldForTheWholeMinification) {
  M m = New();
  // Starts as true so that the final check also fails if the minifier never ran.
  bool freeInside = true;
  m.AddFunc("text/javascript", [&](M &m, ByteWriter &, ByteReader &, const Params *) {
    // Probes while Minify is still on the stack; the shared lock held there must make the other
    // thread's exclusive attempt fail.
    freeInside = MTestPeer::WriteLockFree(m);
    return lexbase::NewTextError("failed");
  });
  Buffer w;
  lexbase::Reader r("");
  EXPECT_NE(m.Minify("text/javascript", w, r), nullptr);
  EXPECT_FALSE(freeInside);
  EXPECT_TRUE(MTestPeer::WriteLockFree(m)); // released on the error path too
}

} // namespace
} // namespace registry
