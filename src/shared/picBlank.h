#pragma once

// The placeholder shown in an image well when there is no picture.

#include <QImage>

// A plain white picture, made on first use and kept.
const QImage& picBlank();
