int runSlideSheetTests(int, char**) { return 0; }
