#pragma once

#include "FakeHttpServer.h"
#include "TestTls.h"

#include <QMetaType>
#include <QString>

// The fake servers that the cloud client and the plug-ins built on it talk to
// in tests, started once per run before any client object reads its settings:
// - `cloud`: HTTPS, the cloud and update servers;
// - `plain`: HTTP, the conversion server and download addresses;
// - `storage`: HTTPS, the object-storage endpoint (an IP address, so buckets
//   are addressed path-style).
// The test CA is trusted by the process; certificate checks stay on.
struct CloudFixture
{
    TestSupport::TestTls tls;
    TestSupport::FakeHttpServer cloud;
    TestSupport::FakeHttpServer plain;
    TestSupport::FakeHttpServer storage;

    // The key the fake cloud server encrypts the storage credentials with.
    static constexpr char credentialsKey[] = "0123456789ABCDEF";
    // Region in the credentials that, with the domain setting, makes the
    // endpoint https://127.0.0.1:<storage port>.
    static constexpr char storageRegion[] = "127.0.0";
    // The limit on a server reply's body that the client is given.
    static constexpr int MaxReplyBytes = 1 << 20;
    // The most CPU time the client's own thread (the fake servers run in
    // theirs) may spend on a hostile reply before it fails, in a plain build:
    // refused as it arrives, a million headers cost 2-6 ms with every core
    // busy, while reading them all would cost a second or more (the 300 KB of
    // them that libcurl reads at most, taken line by line without a limit of
    // our own, cost 20-50 ms).
    static constexpr int HostileReplyCpuMs = 100;

    // Starts the servers and exports the client settings; false on failure.
    bool start();
    // Clears recorded requests, handlers and read paces between tests.
    void reset();

    static CloudFixture &get();
};

// Every reply made while it lives keeps a pace over a window of `ms` (a
// minute by default), so that a trickle or a stall is given up in seconds.
class ScopedPaceWindow
{
public:
    explicit ScopedPaceWindow(int ms);
    ~ScopedPaceWindow();
    ScopedPaceWindow(const ScopedPaceWindow &) = delete;
    ScopedPaceWindow &operator=(const ScopedPaceWindow &) = delete;
};

Q_DECLARE_METATYPE(TestSupport::FakeResponse)
