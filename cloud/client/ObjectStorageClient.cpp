/*
 * Anchors the interface's destructor in one source file.
 */
#include "ObjectStorageClient.h"

ObjectStorageClient::~ObjectStorageClient() = default;
