int runTextPropertyTests(int, char**) { return 0; }
