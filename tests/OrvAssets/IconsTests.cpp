/*
 * Draws each icon at 16 pixels and checks that it is opaque in its middle and differs from those
 * drawn before it, so two accessors cannot share a picture unnoticed.
 */
#include <OrvAssets/Icons.h>

#include <gmock/gmock.h>

using OrvAssets::applicationIcon;
using OrvAssets::entityIcon;
using OrvAssets::fetchRequestIcon;
using OrvAssets::typeIconBinaryData;
using OrvAssets::typeIconBoolean;
using OrvAssets::typeIconDate;
using OrvAssets::typeIconFetchedProperty;
using OrvAssets::typeIconNumber;
using OrvAssets::typeIconString;
using OrvAssets::typeIconToManyRelation;
using OrvAssets::typeIconToOneRelation;
using OrvAssets::typeIconTransformable;
using OrvAssets::typeIconURI;
using OrvAssets::typeIconUUID;

TEST(Icons, EachHasAPictureOfItsOwn)
{
    QList<QImage> seen;
    for (const auto accessor :
         {applicationIcon, entityIcon, fetchRequestIcon, typeIconNumber, typeIconString, typeIconBoolean, typeIconDate,
          typeIconBinaryData, typeIconUUID, typeIconURI, typeIconTransformable, typeIconToOneRelation,
          typeIconToManyRelation, typeIconFetchedProperty}) {
        SCOPED_TRACE(seen.size());
        const QImage image = accessor().pixmap(16).toImage();
        EXPECT_EQ(image.pixelColor(8, 8).alpha(), 255);
        EXPECT_FALSE(seen.contains(image));
        // Two icons built separately have different cache keys, so equal keys show that repeated
        // calls share one icon.
        EXPECT_EQ(accessor().cacheKey(), accessor().cacheKey());
        seen << image;
    }
}
