/* Preloaded into sanitized test runs: libraries stay loaded until exit.
 * A library that its loader closes before exit (Mesa's driver, with the LLVM
 * and libxml2 it brings) leaves leak reports without a module name, which no
 * suppression by library can match. Built without sanitizers, so the programs
 * that the tests start (servers, tools) are not changed otherwise. */
int dlclose(void *handle)
{
    (void)handle;
    return 0;
}
