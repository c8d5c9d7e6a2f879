#pragma once

#include <QIcon>

/// The program's own icons, drawn for 16 points and sharp at any size. Each call gives the same icon again, so two can
/// be compared by their cacheKey().
namespace OrvAssets {

QIcon applicationIcon();

QIcon entityIcon();
QIcon fetchRequestIcon();

QIcon typeIconNumber();
QIcon typeIconString();
QIcon typeIconBoolean();
QIcon typeIconDate();
QIcon typeIconBinaryData();
QIcon typeIconUUID();
QIcon typeIconURI();
QIcon typeIconTransformable();
QIcon typeIconToOneRelation();
QIcon typeIconToManyRelation();
QIcon typeIconFetchedProperty();

} // namespace OrvAssets
