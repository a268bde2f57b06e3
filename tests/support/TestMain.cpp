// The one main of every test executable: see TestRegistry.h.
#include "TestRegistry.h"

int main(int argc, char **argv)
{
    return TestSupport::runRegisteredTests(argc, argv);
}
