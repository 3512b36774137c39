// The Qt Gui and Widgets headers of the desktop layers and their tests, on top of the Core set.
#pragma once
#include "QtCorePch.h"
#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
