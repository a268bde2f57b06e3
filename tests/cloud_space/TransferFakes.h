#pragma once

#include "FakeHttpServer.h"

#include <QByteArray>
#include <QList>
#include <QString>

class FakeSpace;

// The far ends of the transfers, beside the fake cloud server's listing:
// files behind download addresses, the conversion server and the object
// storage with the upload check that hands out its credentials.
namespace TransferFakes {

// Serves `file` on the fake cloud server (HTTPS) and makes downloadResource
// hand out its address; returns the address.
QString serveDownload(FakeSpace &space, const TestSupport::FakeResponse &file);
// A body sent in pieces `intervalMs` apart; with or without its length.
TestSupport::FakeResponse slowBody(const QByteArray &body, int chunk, int intervalMs, bool withLength = true);

// The upload check answers with credentials for the fake storage, which
// takes every put.
void serveUploads(FakeSpace &space);
// The bodies put into the storage, in order, and their object addresses.
QList<QByteArray> storedBodies();
// The conversion server answers every document with `courseware`, or fails.
void serveConversion(const QByteArray &courseware, int status = 200);
// A small courseware archive.
QByteArray coursewareArchive(const QByteArray &slide);

QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &content);

} // namespace TransferFakes
