// Libraries opened at first use: a missing library or function is said, never called.
#include <gtest/gtest.h>

#include <math.h>
#include <string>
#include <vector>

#include "common/shared_library.h"

using namespace flumen;

namespace {

// Checks when a SharedLibrary counts as complete and what its lookups give. The parameterised test
// opens the library a LibraryCase names, asks for the functions in order and compares Complete()
// with the expected flag. The plain tests call through a table of functions and look one up in an
// absent library.
struct LibraryCase {
  const char* name;
  const char* soname;
  std::vector<const char*> functions;
  bool complete;
};

class SharedLibraryTest : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(SharedLibraryTest, CompleteOnlyWithTheLibraryAndEveryFunction) {
  const LibraryCase& c = GetParam();
  SharedLibrary library(c.soname);
  // The returned pointers are dropped because Complete() must remember a failed lookup: in the
  // second case sqrt is found after no_such_function, and the answer stays false.
  for (const char* name : c.functions) library.Find<double(double)>(name);
  EXPECT_EQ(library.Complete(), c.complete);
}

INSTANTIATE_TEST_SUITE_P(Cases, SharedLibraryTest,
                         ::testing::Values(LibraryCase{"EveryFunctionFound", "libm.so.6", {"cos", "sqrt"}, true},
                                           LibraryCase{"OneFunctionMissing", "libm.so.6", {"cos", "no_such_function", "sqrt"}, false},
                                           LibraryCase{"NoLibrary", "libno-such-library.so.1", {"cos"}, false},
                                           LibraryCase{"NoLibraryNothingAsked", "libno-such-library.so.1", {}, false}),
                         [](const ::testing::TestParamInfo<LibraryCase>& info) { return std::string(info.param.name); });

// A table made as the programs make theirs calls what the library holds.
struct MathFunctions {
  // Members are initialised in declaration order, so the library is constructed before the
  // functions declared below it.
  SharedLibrary library{"libm.so.6"};
  FLUMEN_LIBRARY_FUNCTION(j0);
  FLUMEN_LIBRARY_FUNCTION(j1);
};

TEST(SharedLibrary, ATableCallsTheLibrarysFunctions) {
  const MathFunctions math;
  ASSERT_TRUE(math.library.Complete());
  EXPECT_EQ(math.j0(0.0), 1.0);
  EXPECT_EQ(math.j1(0.0), 0.0);
}

TEST(SharedLibrary, AMissingFunctionIsNull) {
  SharedLibrary library("libno-such-library.so.1");
  EXPECT_EQ(library.Find<double(double)>("cos"), nullptr);
}

}  // namespace
