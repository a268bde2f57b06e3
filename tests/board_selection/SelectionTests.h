#pragma once

#include <QObject>

#include <functional>
#include <vector>

// Every test class of this executable registers itself; main() runs them all.
namespace SelectionTests {
std::vector<std::function<QObject *()>> &registry();
template <class Test> struct Registration
{
    Registration()
    {
        registry().push_back([] { return new Test; });
    }
};
} // namespace SelectionTests

#define REGISTER_SELECTION_TEST(Test) static SelectionTests::Registration<Test> registration##Test
