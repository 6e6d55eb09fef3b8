# The box emulator, run as the end-to-end tests run it: a real process on a real
# pseudo-terminal. The generated log is checked with the program's own curve rule.
vindra_qtest(tst_boxsim SOURCES tst_boxsim.cpp LIBS vindra_app_core USES emulator)

# Its help and manual page against the parser's table of options.
vindra_qtest(tst_boxsim_help SOURCES tst_boxsim_help.cpp LIBS vindra_boxsim_core USES emulator)
target_compile_definitions(tst_boxsim_help PRIVATE VINDRA_BOXSIM_MANUAL="${PROJECT_SOURCE_DIR}/dist/man/vindra-boxsim.1.in")
