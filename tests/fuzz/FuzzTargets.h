#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Each target takes one input and aborts when an oracle fails; sanitizers catch the rest. The
// same functions run under libFuzzer (scripts/fuzz.sh) and, over the saved regression inputs,
// as an ordinary test.
namespace tessaly::fuzz {

// A write reads back, and every other section reads as before.
void ini(const uint8_t* data, size_t size);
// Header reading never fails in any way but its documented errors.
void header(const uint8_t* data, size_t size);
// Loading gives a picture or RuntimeError, never more than the picture limit.
void picture(const uint8_t* data, size_t size);

// A template reads and plans without failing; a saved layout reads back the same.
void templateFile(const uint8_t* data, size_t size);
// The cover-site list and the update description read or refuse, never worse.
void siteList(const uint8_t* data, size_t size);
void updateDescription(const uint8_t* data, size_t size);

// A scratch file holding the input, in memory-backed storage where there is some.
QString scratchFile(const char* name, const uint8_t* data, size_t size);

} // namespace tessaly::fuzz
