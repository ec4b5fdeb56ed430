#pragma once

#include "platform/LineStore.h"

#include <QStringList>
#include <QTextBoundaryFinder>

// The segments a line is wrapped as, worked out from the whole line: pieces of
// LineStore::segmentLength characters, each cut moved back to the start of the character cluster
// that it would fall in (found in the whole line), but for a cluster that began a piece.
inline QStringList segmentsOf(const QString& line) {
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, line);
    QStringList segments;
    qsizetype start = 0;
    while (true) {
        qsizetype cut = start;
        for (int characters = 0;
             characters < platform::LineStore::segmentLength && cut < line.size(); ++characters)
            cut += line[cut].isHighSurrogate() && cut + 1 < line.size() ? 2 : 1;
        if (cut == line.size()) {
            segments.append(line.mid(start));
            return segments;
        }
        clusters.setPosition(cut);
        if (!clusters.isAtBoundary()) {
            const qsizetype clusterStart = clusters.toPreviousBoundary();
            if (clusterStart > start)
                cut = clusterStart;
        }
        segments.append(line.mid(start, cut - start));
        start = cut;
    }
}
