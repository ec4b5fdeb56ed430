#pragma once

#include "platform/viewer/LineStore.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include <string>

// The segments a line is wrapped as, worked out piece by piece over the rest of the line:
// pieces of LineStore::segmentLength characters, each cut moved back to the start of the
// character cluster that it would fall in, as found in the text from the piece's start, but for
// a cluster that began the piece.
inline QStringList segmentsOf(const QString& line) {
    QStringList segments;
    qsizetype start = 0;
    while (true) {
        const QString rest = line.mid(start);
        qsizetype cut = 0;
        for (int characters = 0;
             characters < platform::LineStore::segmentLength && cut < rest.size(); ++characters)
            cut += rest[cut].isHighSurrogate() && cut + 1 < rest.size() ? 2 : 1;
        if (cut == rest.size()) {
            segments.append(rest);
            return segments;
        }
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, rest);
        clusters.setPosition(cut);
        if (!clusters.isAtBoundary()) {
            const qsizetype clusterStart = clusters.toPreviousBoundary();
            if (clusterStart > 0)
                cut = clusterStart;
        }
        segments.append(rest.left(cut));
        start += cut;
    }
}

// `piece` `times` over, for the lines of the tests.
inline std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}
