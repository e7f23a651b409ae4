// The cable link of this PC: a folder named by --link DIR that two programs share. A send
// puts one career file in it (written whole or not at all), a receive reads it back.
#pragma once

#include <cstddef>

// A link folder was given and is a directory.
bool HostLinkConnected();
// Writes size bytes as the link's file; false when they could not all be written.
bool HostLinkWrite(const void* data, size_t size);
// Reads the link's file into buffer; its size, or -1 when there is none, it cannot be read
// or it is larger than capacity.
long HostLinkRead(void* buffer, size_t capacity);
