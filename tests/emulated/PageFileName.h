#pragma once

#include "mainwindow/MainWindow_R75.h"

// The name a picture or a report gives an R75 page.
inline const char* pageFileName(int page)
{
    switch (page) {
    case MainWindow_R75::PageUpgd:
        return "upgrade";
    case MainWindow_R75::PageFcty:
        return "factory";
    case MainWindow_R75::PageMble:
        return "mobile";
    case MainWindow_R75::PageLive:
        return "live";
    case MainWindow_R75::PageTyro:
        return "easy";
    case MainWindow_R75::PageProf:
        return "pro";
    default:
        return "page";
    }
}
