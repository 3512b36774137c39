/*
 * Finds a cover's theme colour by letting its pixels vote in a hue and chroma histogram.
 * extractDominantColor turns sampled pixels into Lab, drops the greyish ones, smooths the counts
 * and weights each cell in favour of strong chroma. It then walks the cells from the best score
 * down until one offers a pixel whose colour passes isAcceptableColor, and darkens that colour for
 * white text. The histogram is a flat array with one row of chroma classes per hue class, an index
 * rule shared by the filling, smoothing and scoring steps.
 */
#include "platform/desktop/pages/ColorExtractor.h"

#include <QDebug>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// The white point in XYZ, scaled so that Y is 1. Dividing by it puts white and the greys at a and
// b close to 0.
constexpr double WhiteX = 0.95047;
constexpr double WhiteY = 1.0;
constexpr double WhiteZ = 1.08883;

// Undoes the sRGB gamma: 0 to 255 becomes linear light from 0 to 1. The matrix in rgbToLab is
// valid only for linear values.
double linearise(int value)
{
    const double c = value / 255.0;
    return c > 0.04045 ? std::pow((c + 0.055) / 1.055, 2.4) : c / 12.92;
}

// A cube root with a straight line near zero, where the root would be infinitely steep. At 0 it
// gives 16/116, which makes the lightness of black 116 * 16/116 - 16 = 0.
double labCurve(double t)
{
    return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0;
}

double inverseLabCurve(double t)
{
    // The limit applies to the forward curve's input, so the cube is compared with it, not t
    // itself.
    const double cube = t * t * t;
    return cube > 0.008856 ? cube : (t - 16.0 / 116.0) / 7.787;
}

int encodeChannel(double v)
{
    // A colour outside sRGB can give a negative v. It takes the linear branch, so pow never sees a
    // negative base, and the clamp below turns it into 0.
    const double encoded = v > 0.0031308 ? 1.055 * std::pow(v, 1.0 / 2.4) - 0.055 : 12.92 * v;
    const double scaled = std::trunc(0.5 + 255.0 * encoded);
    return static_cast<int>(std::clamp(scaled, 0.0, 255.0));
}

double luminanceChannel(int value)
{
    const double c = value / 255.0;
    // The limit differs from the one in linearise, but both fall between 10/255 and 11/255, so the
    // two functions agree for every 8-bit value.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Candidate
{
    int hueBin = 0;
    int chromaBin = 0;
    double score = 0.0;
};

} // namespace

ColorExtractor::ColorExtractor() = default;

ColorExtractor::ColorExtractor(const Parameters& parameters) : m_parameters(parameters)
{
}

ColorExtractor::Lab ColorExtractor::rgbToLab(int r, int g, int b)
{
    const double rl = linearise(r);
    const double gl = linearise(g);
    const double bl = linearise(b);
    const double x = (0.4124564 * rl + 0.3575761 * gl + 0.1804375 * bl) / WhiteX;
    // Y needs no division because WhiteY is 1.
    const double y = 0.2126729 * rl + 0.7151522 * gl + 0.072175 * bl;
    const double z = (0.0193339 * rl + 0.119192 * gl + 0.9503041 * bl) / WhiteZ;
    const double fx = labCurve(x);
    const double fy = labCurve(y);
    const double fz = labCurve(z);

    Lab lab;
    lab.l = 116.0 * fy - 16.0;
    lab.a = 500.0 * (fx - fy);
    lab.b = 200.0 * (fy - fz);
    lab.chroma = std::sqrt(lab.a * lab.a + lab.b * lab.b);
    lab.hue = std::atan2(lab.b, lab.a) * 180.0 / M_PI;
    // atan2 gives -180 to 180 degrees, while hueBinOf counts from 0: -30 becomes 330.
    if (lab.hue < 0.0)
        lab.hue += 360.0;
    return lab;
}

QColor ColorExtractor::labToRgb(const Lab& lab)
{
    const double fy = (lab.l + 16.0) / 116.0;
    const double fx = lab.a / 500.0 + fy;
    const double fz = fy - lab.b / 200.0;
    const double x = inverseLabCurve(fx) * WhiteX;
    const double y = inverseLabCurve(fy) * WhiteY;
    const double z = inverseLabCurve(fz) * WhiteZ;
    const double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    const double g = -0.969266 * x + 1.8760108 * y + 0.041556 * z;
    const double b = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    return QColor(encodeChannel(r), encodeChannel(g), encodeChannel(b), 255);
}

double ColorExtractor::contrastWithWhite(const QColor& color)
{
    const double luminance = 0.2126 * luminanceChannel(color.red()) + 0.7152 * luminanceChannel(color.green()) +
                             0.0722 * luminanceChannel(color.blue());
    // Runs from 1 for white (1.05 / 1.05) to 21 for black (1.05 / 0.05), so a higher figure means
    // more legible white text.
    return 1.05 / (luminance + 0.05);
}

bool ColorExtractor::isAcceptableColor(const QColor& color) const
{
    if (color.alpha() < 255)
        return false;
    // The HSV value is the largest channel. With the default limits of 0.15 and 0.85 that channel
    // must lie between 39 and 216, so pure red at 255 is refused.
    const double saturation = color.hsvSaturationF();
    const double value = color.valueF();
    return saturation >= m_parameters.minSaturation && value >= m_parameters.minValue && value <= m_parameters.maxValue;
}

int ColorExtractor::hueBinOf(double hue) const
{
    const int bins = m_parameters.hueBins;
    // With 72 classes each covers 5 degrees, so 359 falls in class 71. The clamp keeps a hue
    // rounded up to exactly 360 in that class too.
    const double bin = std::trunc(hue / (360.0 / bins));
    return static_cast<int>(std::clamp(bin, 0.0, double(bins - 1)));
}

int ColorExtractor::chromaBinOf(double chroma) const
{
    const int bins = m_parameters.chromaBins;
    // Chroma beyond maxChroma shares the last class. With 24 classes up to 120, a chroma of 60
    // gives 23 * 0.5 = 11.5, class 11, and class 23 starts only at 120.
    const double bounded = std::min(chroma, m_parameters.maxChroma) / m_parameters.maxChroma;
    const double bin = std::trunc((bins - 1) * bounded);
    return static_cast<int>(std::clamp(bin, 0.0, double(bins - 1)));
}

std::vector<double> ColorExtractor::smoothHistogram(const std::vector<double>& histogram) const
{
    // Applies the weights 1, 2, 1 along hue and then along chroma, so that a colour spread over
    // neighbouring classes is not beaten by a narrower peak. A lone pixel away from the chroma
    // ends counts 4 in its own cell, 2 in those beside it and 1 diagonally. The sums are not
    // normalised, since only their order matters later.
    const int hueBins = m_parameters.hueBins;
    const int chromaBins = m_parameters.chromaBins;
    const auto at = [chromaBins](const std::vector<double>& h, int i, int k) { return h[size_t(i * chromaBins + k)]; };

    // The hue axis is a circle: the first and last classes are neighbours. The chroma axis is not.
    std::vector<double> alongHue(histogram.size(), 0.0);
    for (int i = 0; i < hueBins; ++i) {
        // Adding hueBins keeps the remainder from going negative: class 0 has class 71 before it.
        const int previous = (i - 1 + hueBins) % hueBins;
        const int next = (i + 1) % hueBins;
        for (int k = 0; k < chromaBins; ++k)
            alongHue[size_t(i * chromaBins + k)] =
                at(histogram, previous, k) + 2 * at(histogram, i, k) + at(histogram, next, k);
    }
    std::vector<double> smoothed(histogram.size(), 0.0);
    for (int i = 0; i < hueBins; ++i) {
        // At either end of the chroma axis the edge cell stands in for its absent neighbour.
        for (int k = 0; k < chromaBins; ++k)
            smoothed[size_t(i * chromaBins + k)] = at(alongHue, i, std::max(k - 1, 0)) + 2 * at(alongHue, i, k) +
                                                   at(alongHue, i, std::min(k + 1, chromaBins - 1));
    }
    return smoothed;
}

double ColorExtractor::chromaExponent(std::vector<double> chromas) const
{
    const Parameters& p = m_parameters;
    if (chromas.empty())
        return p.maxChromaExponent;
    std::sort(chromas.begin(), chromas.end());
    const size_t n = chromas.size();
    // The percentile may fall between two sorted values and is interpolated: with four values the
    // position is 0.75 * 3 = 2.25, so it takes 0.75 of the third and 0.25 of the fourth.
    const double position = p.chromaPercentile * double(n - 1);
    const size_t lo = static_cast<size_t>(std::trunc(position));
    const size_t hi = std::min(lo + 1, n - 1);
    const double percentile =
        lo == hi ? chromas[lo] : chromas[lo] * (double(hi) - position) + chromas[hi] * (position - double(lo));
    // Maps muted covers to the larger exponent and vivid ones to the smaller. A percentile of 24
    // gives t = (24 - 8) / 32 = 0.5 and an exponent of 1.5 - 0.3 * 0.5 = 1.35.
    const double t = std::clamp((percentile - p.lowChromaPercentileValue) /
                                    (p.highChromaPercentileValue - p.lowChromaPercentileValue),
                                0.0, 1.0);
    return p.maxChromaExponent - (p.maxChromaExponent - p.minChromaExponent) * t;
}

std::optional<ColorExtractor::Lab> ColorExtractor::findRepresentativePixel(const std::vector<Lab>& pixels, int hueBin,
                                                                           int chromaBin) const
{
    const int hueBins = m_parameters.hueBins;
    std::optional<Lab> strongest;
    std::optional<Lab> strongestAcceptable;
    for (const Lab& pixel : pixels) {
        const int hueDistance = std::abs(hueBinOf(pixel.hue) - hueBin);
        // Smoothing spreads votes by one class, so the search reaches one class around the cell.
        // Hue distance goes the short way round: classes 71 and 0 are 72 - 71 = 1 apart.
        if (std::min(hueDistance, hueBins - hueDistance) > 1 || std::abs(chromaBinOf(pixel.chroma) - chromaBin) > 1)
            continue;
        if (!strongest || pixel.chroma > strongest->chroma)
            strongest = pixel;
        if (pixel.chroma >= m_parameters.minRepresentativeChroma &&
            (!strongestAcceptable || pixel.chroma > strongestAcceptable->chroma) && isAcceptableColor(labToRgb(pixel)))
            strongestAcceptable = pixel;
    }
    // The fallback may be a colour that isAcceptableColor refuses, so the caller has to test the
    // result again.
    return strongestAcceptable ? strongestAcceptable : strongest;
}

QColor ColorExtractor::extractDominantColor(const QPixmap& pixmap) const
{
    return extractDominantColor(pixmap, CropBoundaries{});
}

QColor ColorExtractor::extractDominantColor(const QPixmap& pixmap, const CropBoundaries& boundaries) const
{
    const Parameters& p = m_parameters;
    if (pixmap.isNull()) {
        qWarning() << "ColorExtractor: Null pixmap provided";
        return Qt::black;
    }
    QImage image = pixmap.toImage();
    // The sampling loop reads scan lines as QRgb, which requires 32-bit pixels with colours not
    // premultiplied by alpha.
    if (!image.isNull() && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        qWarning() << "ColorExtractor: Failed to convert pixmap to image";
        return Qt::black;
    }
    const int w = image.width();
    const int h = image.height();
    if (w == 0 || h == 0) {
        qWarning() << "ColorExtractor: Invalid image dimensions" << w << "x" << h;
        return Qt::black;
    }

    // The fractions become a half-open range: with a width of 300 and 0.1 on both sides, x runs
    // from 30 to 269. Margins that overlap leave no pixels, and the result is black.
    const int x0 = std::max(0, static_cast<int>(std::trunc(boundaries.left * w)));
    const int x1 = std::min(w, w - static_cast<int>(std::trunc(boundaries.right * w)));
    const int y0 = std::max(0, static_cast<int>(std::trunc(boundaries.top * h)));
    const int y1 = std::min(h, h - static_cast<int>(std::trunc(boundaries.bottom * h)));
    // A step of 0 would keep the loops from ending.
    const int step = std::max(1, p.sampleStep);

    std::vector<double> histogram(size_t(p.hueBins) * size_t(p.chromaBins), 0.0);
    std::vector<Lab> pixels;
    std::vector<double> chromas;
    for (int y = y0; y < y1; y += step) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = x0; x < x1; x += step) {
            const QRgb rgb = line[x];
            if (qAlpha(rgb) < p.minAlpha)
                continue;
            const Lab lab = rgbToLab(qRed(rgb), qGreen(rgb), qBlue(rgb));
            // The hue of a near-grey pixel is mostly noise, and large grey areas would outvote the
            // real colours.
            if (lab.chroma < p.minChroma || (lab.l <= p.darkLightnessLimit && lab.chroma < p.darkChromaLimit))
                continue;
            histogram[size_t(hueBinOf(lab.hue) * p.chromaBins + chromaBinOf(lab.chroma))] += 1.0;
            pixels.push_back(lab);
            chromas.push_back(lab.chroma);
        }
    }
    if (pixels.empty()) {
        qDebug() << "ColorExtractor: No valid pixels found for analysis";
        return Qt::black;
    }

    const std::vector<double> smoothed = smoothHistogram(histogram);
    const double exponent = chromaExponent(chromas);
    std::vector<Candidate> candidates;
    for (int i = 0; i < p.hueBins; ++i) {
        for (int k = 0; k < p.chromaBins; ++k) {
            const double count = smoothed[size_t(i * p.chromaBins + k)];
            if (count <= 0.0)
                continue;
            const double centre = p.maxChroma * (k + 0.5) / p.chromaBins;
            // The factor grows with chroma: class 11 has its centre at 57.5, or 0.479 of the
            // maximum, and an exponent of 1.35 gives 0.479 ^ 0.81, about 0.55 of its count.
            const double weight = std::pow(std::max(p.minChromaWeight, centre / p.maxChroma), 0.6 * exponent);
            candidates.push_back({i, k, weight * count});
        }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& left, const Candidate& right) { return left.score > right.score; });

    std::optional<QColor> chosen;
    // The highest score does not win outright: a cell without an acceptable pixel passes the turn
    // to the next.
    for (const Candidate& candidate : candidates) {
        const std::optional<Lab> pixel = findRepresentativePixel(pixels, candidate.hueBin, candidate.chromaBin);
        if (!pixel)
            continue;
        const QColor color = labToRgb(*pixel);
        if (isAcceptableColor(color)) {
            chosen = color;
            break;
        }
    }
    if (!chosen) {
        qDebug() << "ColorExtractor: No suitable pixel found, returning fallback color";
        return Qt::black;
    }

    QColor result = *chosen;
    // Ends at the wanted contrast or at the step limit, whichever comes first. A factor of 105
    // divides the HSV value by 1.05, so three steps darken by about 14 percent at most.
    for (int steps = 0; contrastWithWhite(result) < p.minContrastWithWhite && steps < p.maxDarkenSteps; ++steps)
        result = result.darker(p.darkenFactor);
    return result;
}
