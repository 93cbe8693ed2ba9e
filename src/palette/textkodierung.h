// SPDX-License-Identifier: GPL-3.0-or-later
// The palette file may be UTF-16 with a byte order mark, as the Windows
// profile functions read and write it. The INI text is edited as 8-bit
// text: UTF-16 is turned into a UTF-8 form that keeps even unpaired
// surrogates (WTF-8), so that turning it back gives every byte as it was.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

enum class Kodierung { Bytes, Utf16LE, Utf16BE };

// The file's encoding by its byte order mark (UTF-16 only).
Kodierung KodierungVon(QByteArrayView datei);
qsizetype BomLaenge(Kodierung kodierung);

// UTF-16 code units (without the mark) to WTF-8. An odd last byte is no
// code unit: it goes to *rest.
QByteArray AusUtf16(QByteArrayView daten, Kodierung kodierung, QByteArray* rest);
// The inverse of AusUtf16 for its output and for text made of its output
// and ASCII.
QByteArray NachUtf16(QByteArrayView text, Kodierung kodierung);

// The length of the whole lines within the first `grenze` bytes of a file
// (ending in "\n", "\r\n" or a lone "\r"), counted in the file's encoding.
qsizetype GanzeZeilen(QByteArrayView datei, qsizetype grenze);
