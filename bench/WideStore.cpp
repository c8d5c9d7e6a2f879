/*
 * Generates a model with a chosen number of small entities and times nothing itself: one call
 * writes the model, and the other opens an empty store for it in a fresh editor screen. The model
 * must be written first, and to the same folder, as both derive its path from there.
 */
#include "WideStore.h"

#include "ItemStore.h"
#include "Screen.h"

#include <Persistence/model/ModelArchive.h>
#include <Persistence/model/ModelSource.h>

namespace Bench {

namespace {

QString modelPath(const QString& folder)
{
    return QDir(folder).filePath("Wide.mom");
}

// Adding the count before the remainder closes the ring at both ends: of 10 entities, index -1
// gives Entity0009 and index 10 gives Entity0000.
QString entityName(int index, int count)
{
    return QString("Entity%1").arg((index + count) % count, 4, 10, QChar('0'));
}

} // namespace

void createWideModel(const QString& folder, int numberOfEntities)
{
    QString source = "<model>";
    for (int index = 0; index < numberOfEntities; ++index) {
        source += QString(R"(<entity name="%1"><attribute name="name" optional="YES" attributeType="String"/>)"
                          R"(<relationship name="next" optional="YES" destinationEntity="%2" inverseName="previous"/>)"
                          R"(<relationship name="previous" optional="YES" toMany="YES" destinationEntity="%3" )"
                          R"(inverseName="next"/></entity>)")
                      .arg(entityName(index, numberOfEntities), entityName(index + 1, numberOfEntities),
                           entityName(index - 1, numberOfEntities));
    }
    source += "</model>";
    writeFile(modelPath(folder), Persistence::archivedModel(*Persistence::modelFromSourceText(source.toUtf8())));
}

void openWideStore(const QString& folder)
{
    const QString storePath = QDir(folder).filePath("Wide.sqlite");
    QFile::remove(storePath);
    // The store is set up from nothing on each call, so the side files of an earlier one must go
    // too, or SQLite could find them beside the new empty file.
    QFile::remove(storePath + "-wal");
    QFile::remove(storePath + "-shm");
    writeFile(storePath, {});
    Screen screen;
    screen.open(openStack(modelPath(folder), storePath));
}

} // namespace Bench
