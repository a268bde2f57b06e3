int runTextBoxTests(int, char**) { return 0; }
