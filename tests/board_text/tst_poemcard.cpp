int runPoemCardTests(int, char**) { return 0; }
