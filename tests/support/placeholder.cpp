namespace testsupport { int placeholder() { return 0; } }
