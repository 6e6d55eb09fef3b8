# The box emulator, run as the end-to-end tests run it: a real process on a real
# pseudo-terminal. The generated log is checked with the program's own curve rule.
vindra_qtest(tst_boxsim SOURCES tst_boxsim.cpp LIBS vindra_app_core USES emulator)
