# The fuzz targets, one line each: lunisol_fuzz_target(fuzz_NAME SOURCE
# [EXTRA_SOURCES...]). Read by the libFuzzer build (tests/fuzz/CMakeLists.txt)
# and by the test build, which replays tests/fuzz/corpus/NAME and
# tests/fuzz/regressions/NAME through each target's checks (tests/CMakeLists.txt).
lunisol_fuzz_target(fuzz_decimal decimal_fuzz.cpp)
lunisol_fuzz_target(fuzz_integer integer_fuzz.cpp)
lunisol_fuzz_target(fuzz_format format_fuzz.cpp)
lunisol_fuzz_target(fuzz_parse parse_fuzz.cpp)
lunisol_fuzz_target(fuzz_lunisol lunisol_fuzz.cpp $<TARGET_OBJECTS:lunisol_program>)
lunisol_fuzz_target(fuzz_lunigrid lunigrid_fuzz.cpp $<TARGET_OBJECTS:lunisol_lunigrid_program>)
lunisol_fuzz_target(fuzz_lunical lunical_fuzz.cpp $<TARGET_OBJECTS:lunisol_lunical_program>)
lunisol_fuzz_target(fuzz_checked checked_fuzz.cpp)
