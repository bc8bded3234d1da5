#pragma once

namespace pl::test {

// The one application object of a test program, made on the first call (on the
// platform the test runs under: offscreen for the ui tests, the X server for the
// end-to-end ones) and kept to the end of the process. name becomes the program's
// argv[0] and so its application name; later calls ignore it.
void ensureApplication(const char* name = "test_ui_shell");

} // namespace pl::test
