namespace backup { int placeholder() { return 0; } }
