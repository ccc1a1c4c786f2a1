#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

// Collects every picture the application embeds. Each drawing file registers its
// pictures once at start-up through ART_DRAWINGS:
//
//   ART_DRAWINGS(controls)
//   {
//       art.add("Icon/Close.png", [] { return ArtStyle::closeIcon(QSize(32, 32)); });
//   }
//
// The path is the resource path without the leading ":/"; its suffix chooses the
// format (.png or .ico).
class ArtRegistry
{
public:
    using Drawing = std::function<QImage()>;
    struct Item
    {
        QString path;
        Drawing draw;
        const char* origin;
    };

    static ArtRegistry& instance();

    void add(const QString& path, Drawing draw);
    const std::vector<Item>& items() const { return mItems; }
    void setOrigin(const char* origin) { mOrigin = origin; }

private:
    std::vector<Item> mItems;
    const char* mOrigin = "";
};

struct ArtRegistrar
{
    ArtRegistrar(const char* origin, void (*fill)(ArtRegistry&));
};

#define ART_DRAWINGS(area)                                              \
    static void artDrawings_##area(ArtRegistry& art);                   \
    static const ArtRegistrar artRegistrar_##area(#area, artDrawings_##area); \
    static void artDrawings_##area(ArtRegistry& art)
