#pragma once

#include "platform/desktop/pages/CropBoundaries.h"

#include <QColor>
#include <QPixmap>

#include <optional>
#include <vector>

// Picks the theme colour of a cover: the dominant colour among its clearly coloured pixels, from a hue and chroma
// histogram in CIE L*a*b* (D65), taken from a real pixel and darkened until white text on it stays legible.
class ColorExtractor
{
public:
    struct Parameters
    {
        double minSaturation = 0.2;
        double minRepresentativeChroma = 20.0;
        double minValue = 0.15;
        double maxValue = 0.85;
        double minContrastWithWhite = 4.5;
        int minAlpha = 0;
        double minChroma = 6.0;
        double darkLightnessLimit = 10.0;
        double darkChromaLimit = 5.0;
        int darkenFactor = 105;
        int maxDarkenSteps = 3;
        int sampleStep = 2;
        int hueBins = 72;
        int chromaBins = 24;
        double maxChroma = 120.0;
        double minChromaExponent = 1.2;
        double maxChromaExponent = 1.5;
        double chromaPercentile = 0.75;
        double lowChromaPercentileValue = 8.0;
        double highChromaPercentileValue = 40.0;
        double minChromaWeight = 1e-6;
    };

    struct Lab
    {
        double l = 0.0;
        double a = 0.0;
        double b = 0.0;
        double chroma = 0.0;
        double hue = 0.0;
    };

    ColorExtractor();
    explicit ColorExtractor(const Parameters& parameters);

    // Black for a null or empty image and when no pixel qualifies.
    QColor extractDominantColor(const QPixmap& pixmap, const CropBoundaries& boundaries) const;
    QColor extractDominantColor(const QPixmap& pixmap) const;

    static Lab rgbToLab(int r, int g, int b);
    static QColor labToRgb(const Lab& lab);
    static double contrastWithWhite(const QColor& color);
    bool isAcceptableColor(const QColor& color) const;
    std::vector<double> smoothHistogram(const std::vector<double>& histogram) const;
    double chromaExponent(std::vector<double> chromas) const;
    std::optional<Lab> findRepresentativePixel(const std::vector<Lab>& pixels, int hueBin, int chromaBin) const;

    int hueBinOf(double hue) const;
    int chromaBinOf(double chroma) const;
    const Parameters& parameters() const { return m_parameters; }

private:
    Parameters m_parameters;
};
