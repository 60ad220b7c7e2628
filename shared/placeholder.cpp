namespace qm { int placeholder() { return 0; } }
