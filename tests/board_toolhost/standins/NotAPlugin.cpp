// A shared library that is no Qt plug-in, laid out under a tool's file name.
extern "C" int tavloNotAPlugin()
{
    return 1;
}
