/*
 * Wraps one byte stream, named "Workbook", in a compound file of 512-byte sectors. The function
 * first sizes each region: mini-stream sectors, root storage, mini FAT, directory and stream
 * sectors. It then sizes the FAT and DIFAT together until the FAT can describe every sector,
 * including its own. After that it lays the regions out back to back, fills the allocation tables,
 * header, directory and data, and returns the whole image.
 */
#include "app/grid/spreadsheet.h"

#include <QtEndian>
#include <cstring>
#include <vector>

namespace kontavo::grid {

namespace {

constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kSector = 512;
constexpr int kMiniSector = 64;
constexpr int kMiniCutoff = 4096;
constexpr int kIdsPerSector = kSector / 4;
constexpr int kHeaderDifat = 109;

// Rounds up, for example ceilDiv(1000, 64) = 16.
int ceilDiv(qsizetype a, int b)
{
    return int((a + b - 1) / b);
}

void put16(char *at, quint16 v)
{
    qToLittleEndian(v, at);
}

void put32(char *at, quint32 v)
{
    qToLittleEndian(v, at);
}

// Builds one 128-byte entry: a UTF-16 name, the name's byte length counting a terminating null,
// type, colour, two absent siblings, child, start sector and size. Type 0 leaves name and colour
// zero.
QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e(128, '\0');
    if (type != 0) {
        for (int i = 0; i < name.size(); ++i)
            put16(e.data() + 2 * i, name.at(i).unicode());
        put16(e.data() + 64, quint16((name.size() + 1) * 2));
    }
    e[66] = char(type);
    e[67] = char(type != 0 ? 1 : 0); // black: a one-node tree needs no balancing
    put32(e.data() + 68, kNoStream);
    put32(e.data() + 72, kNoStream);
    put32(e.data() + 76, child);
    put32(e.data() + 116, start);
    put32(e.data() + 120, size);
    return e;
}

// Links `count` consecutive sectors from `first`, each pointing to the next and the last ending
// the chain; a count of 0 writes nothing.
void chain(std::vector<quint32> &table, int first, int count)
{
    for (int i = 0; i < count; ++i)
        table[size_t(first + i)] = i + 1 < count ? quint32(first + i + 1) : kEndOfChain;
}

} // namespace

QByteArray compoundFile(const QByteArray &stream)
{
    // A stream shorter than the cutoff lives in 64-byte mini sectors held by the root entry. For
    // 1000 bytes this gives 16 mini sectors, 2 root sectors and 1 mini-FAT sector.
    const bool mini = stream.size() < kMiniCutoff;
    const int miniSectors = mini ? ceilDiv(stream.size(), kMiniSector) : 0;
    const int rootSectors = mini ? ceilDiv(qsizetype(miniSectors) * kMiniSector, kSector) : 0;
    const int miniFatSectors = mini ? ceilDiv(miniSectors, kIdsPerSector) : 0;
    const int streamSectors = mini ? 0 : ceilDiv(stream.size(), kSector);
    const int dirSectors = 1;
    const int others = dirSectors + miniFatSectors + rootSectors + streamSectors;

    // The FAT must also describe its own sectors and those of the DIFAT.
    int fatSectors = 1, difatSectors = 0;
    for (;;) {
        difatSectors = fatSectors > kHeaderDifat ? ceilDiv(fatSectors - kHeaderDifat, kIdsPerSector - 1) : 0;
        // With 1000 bytes, others is 4, and one FAT sector covers ceilDiv(5, 128) = 1 sector. With
        // 100000 bytes there are 196 stream sectors, so the loop grows the FAT to 2 and stops.
        const int needed = ceilDiv(others + fatSectors + difatSectors, kIdsPerSector);
        if (needed <= fatSectors)
            break;
        fatSectors = needed;
    }
    // Regions follow in this order: FAT, DIFAT, directory, mini FAT, root, stream. For 1000 bytes
    // that is FAT at 0, directory at 1, mini FAT at 2, root at 3 and 4, and 5 sectors in all.
    const int firstDifat = fatSectors;
    const int dirStart = firstDifat + difatSectors;
    const int miniFatStart = dirStart + dirSectors;
    const int rootStart = miniFatStart + miniFatSectors;
    const int streamStart = rootStart + rootSectors;
    const int totalSectors = streamStart + streamSectors;

    std::vector<quint32> fat(size_t(fatSectors) * kIdsPerSector, kFree);
    for (int i = 0; i < fatSectors; ++i)
        fat[size_t(i)] = kFatSector;
    for (int i = 0; i < difatSectors; ++i)
        fat[size_t(firstDifat + i)] = kDifatSector;
    chain(fat, dirStart, dirSectors);
    chain(fat, miniFatStart, miniFatSectors);
    chain(fat, rootStart, rootSectors);
    chain(fat, streamStart, streamSectors);

    // The header takes the first 512 bytes, so sector i starts at byte 512 * (1 + i).
    QByteArray out(kSector * (1 + totalSectors), '\0');
    char *header = out.data();
    static const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    memcpy(header, signature, sizeof signature);
    put16(header + 24, 0x003E); // minor version
    put16(header + 26, 0x0003); // major version 3: 512-byte sectors
    put16(header + 28, 0xFFFE); // little-endian
    put16(header + 30, 9);      // sector size 2^9
    put16(header + 32, 6);      // mini sector size 2^6
    put32(header + 44, quint32(fatSectors));
    put32(header + 48, quint32(dirStart));
    put32(header + 56, kMiniCutoff);
    put32(header + 60, miniFatSectors ? quint32(miniFatStart) : kEndOfChain);
    put32(header + 64, quint32(miniFatSectors));
    put32(header + 68, difatSectors ? quint32(firstDifat) : kEndOfChain);
    put32(header + 72, quint32(difatSectors));
    // The header lists the first 109 FAT sectors; further ones go into DIFAT sectors.
    for (int i = 0; i < kHeaderDifat; ++i)
        put32(header + 76 + 4 * i, i < fatSectors ? quint32(i) : kFree);

    const auto sector = [&out](int index) { return out.data() + kSector * (1 + index); };
    for (size_t i = 0; i < fat.size(); ++i)
        put32(sector(int(i / kIdsPerSector)) + 4 * (i % kIdsPerSector), fat[i]);
    // Each DIFAT sector holds 127 FAT sector ids, and its last slot links to the next DIFAT sector
    // or ends the chain.
    for (int d = 0; d < difatSectors; ++d) {
        char *s = sector(firstDifat + d);
        for (int k = 0; k < kIdsPerSector - 1; ++k) {
            const int fatIndex = kHeaderDifat + d * (kIdsPerSector - 1) + k;
            put32(s + 4 * k, fatIndex < fatSectors ? quint32(fatIndex) : kFree);
        }
        put32(s + 4 * (kIdsPerSector - 1), d + 1 < difatSectors ? quint32(firstDifat + d + 1) : kEndOfChain);
    }

    // Four 128-byte entries fill exactly the one directory sector. The root's child 1 is the
    // Workbook entry, and the last two entries are empty.
    QByteArray dir;
    dir += directoryEntry(QStringLiteral("Root Entry"), 5, 1,
                          mini && miniSectors ? quint32(rootStart) : kEndOfChain,
                          quint32(miniSectors * kMiniSector));
    // A mini stream starts at mini sector 0 inside the root's data; otherwise it starts at its
    // first regular sector.
    dir += directoryEntry(QStringLiteral("Workbook"), 2, kNoStream, mini ? 0 : quint32(streamStart),
                          quint32(stream.size()));
    dir += directoryEntry(QString(), 0, kNoStream, 0, 0);
    dir += directoryEntry(QString(), 0, kNoStream, 0, 0);
    memcpy(sector(dirStart), dir.constData(), size_t(dir.size()));

    // The mini sectors are chained 0 to n-1, and the bytes are copied straight into the root
    // sectors, which are consecutive.
    if (mini) {
        std::vector<quint32> miniFat(size_t(miniFatSectors) * kIdsPerSector, kFree);
        chain(miniFat, 0, miniSectors);
        for (size_t i = 0; i < miniFat.size(); ++i)
            put32(sector(miniFatStart) + 4 * i, miniFat[i]);
        memcpy(sector(rootStart), stream.constData(), size_t(stream.size()));
    } else {
        memcpy(sector(streamStart), stream.constData(), size_t(stream.size()));
    }
    return out;
}

} // namespace kontavo::grid
