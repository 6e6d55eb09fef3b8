# The box emulator, run as the end-to-end tests run it: a real process on a real
# pseudo-terminal. The generated log is checked with the program's own curve rule.
vindra_qtest(tst_boxsim SOURCES tst_boxsim.cpp LIBS vindra_app_core)
target_compile_definitions(tst_boxsim PRIVATE VINDRA_BOXSIM="$<TARGET_FILE:vindra-boxsim>")
add_dependencies(tst_boxsim vindra-boxsim)
