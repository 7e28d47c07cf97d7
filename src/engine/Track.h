#pragma once
// A curve through points that objects follow by the fraction of its length travelled:
// position(0) is the start, position(1) the end (and the start again when closed). A smooth
// track is a Catmull-Rom spline through every point; otherwise straight segments join them.
// The curve is sampled once into a table of lengths, so lookups are cheap.
//
// Text format (one statement a line; '#' starts a comment; blank lines are ignored):
//   smooth 0|1     curve through the points (default 0)
//   closed 0|1     join the last point back to the first (default 0)
//   point X Y      a point in view units, in order; at least one; within 1000000 of the origin
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Track {
public:
    struct Point {
        double x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };

    Track() = default;
    Track(std::vector<Point> points, bool smooth, bool closed);

    // nullopt for a bad text; `error` then names the line.
    static std::optional<Track> parse(std::string_view text, std::string* error = nullptr);

    // Open tracks clamp the fraction to [0, 1]; closed tracks wrap it. An empty track is at (0, 0).
    Point position(double fraction) const;
    // The direction of travel there, in degrees counter-clockwise from the right (screen y
    // grows downwards, so 270 is down).
    double direction(double fraction) const;
    double length() const { return lengths_.empty() ? 0 : lengths_.back(); }

    const std::vector<Point>& points() const { return points_; }
    bool smooth() const { return smooth_; }
    bool closed() const { return closed_; }

private:
    void sample();
    void addSample(Point p);
    // Index i of the table segment [i, i + 1] holding the distance along the track.
    size_t segmentAt(double distance) const;
    double distanceAt(double fraction) const;

    std::vector<Point> points_;
    bool smooth_ = false;
    bool closed_ = false;
    std::vector<Point> samples_;
    std::vector<double> lengths_;  // distance along the track at each sample
};

}  // namespace engine
