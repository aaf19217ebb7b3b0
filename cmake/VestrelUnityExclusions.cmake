# The sources compiled on their own, outside their target's unity batches (cmake/VestrelBuild.cmake):
# each would clash with another file of its target when the two share one translation unit. Paths
# from the source root, one a line, with the reason. Before adding a file here, mend the clash: a
# helper or constant of the same name in another file's anonymous namespace gets a name of its own;
# a name made ambiguous by another file's file-scope `using namespace` is written qualified. The
# test files of billing, finance, legacy_guides and records keep their content (helpers and
# using-directives included) in a namespace of their own, `<File>Casos`, so nothing of theirs
# reaches the other files of their batch.
# vestrel_testsupport compiles file by file as a whole (tests/support/CMakeLists.txt): a test
# program takes only the objects it uses, and one batch object would pull in all of them; its two
# lines below would matter only if it joined batches.
set(VESTREL_UNITY_EXCLUDED
  tests/support/HttpDouble.cpp                                     # methodName(), as in another file of the test support
  tests/support/TestDatabase.cpp                                   # run() overloads clash with another file's run()
)
