#pragma once

class QObject;

// The test classes of tst_shell, run one after the other by its main.
QObject *makeStartupTests();
QObject *makeSessionTests();
QObject *makeUserInfoTests();
QObject *makeBarsTests();
QObject *makeProgramTests();
QObject *makeCloudSpaceTests();
