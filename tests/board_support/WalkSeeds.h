#pragma once

#include <QtGlobal>

#include <initializer_list>

// The rows of a random walk test: columns "seed" and "fixedSeed". The fixed
// seeds come first, then one more, read from the environment variable
// seedVariable or else drawn at random, so that every run also tries a walk
// nobody tried before and a failing one can be run again.
//
// The fixed seeds' walks are known to reach far (to erase often, say), so a
// test can also check that its walk got that far when fixedSeed is true. A
// random seed's walk can be unlucky (a run of "clear the pen drawing" leaves
// little ink to sweep over); it checks everything it did, but not how much.
void addWalkSeedRows(std::initializer_list<quint32> fixedSeeds, const char *seedVariable);
