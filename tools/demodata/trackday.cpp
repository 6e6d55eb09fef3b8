#include "trackday.h"

#include "enginerun.h"

namespace demodata {

namespace {

// One flying lap of a short track: three straights, each a pull near 7000 RPM, with
// braking and corners in between; every lap a little different.
std::vector<Step> lap(Rng &rng)
{
    const auto v = [&](double x, double spread) { return x + rng.noise(spread); };
    return {
        pull(v(6900, 80), v(820, 60)),
        shift(0.73),
        pull(v(6950, 50), v(560, 40)),
        brake(v(3300, 150)),
        cruise(v(4.5, 1), v(3500, 150), v(85, 15)),
        pull(v(6700, 120), v(900, 60)),
        brake(v(2900, 150)),
        cruise(v(3.5, 0.8), v(3100, 150), v(70, 10)),
        cruise(v(3, 0.8), v(3900, 150), v(120, 15)),
        pull(v(6950, 50), v(760, 60)),
        shift(0.74),
        pull(v(6850, 80), v(500, 40)),
        brake(v(3600, 150)),
        cruise(v(6, 1), v(4000, 200), v(105, 15)),
    };
}

} // namespace

// The box's log: a cold start, warm-up in the pits, an out lap, four flying laps, a
// cool-down lap and idling in the pits.
QByteArray trackDayLog()
{
    Rng plan(0x7A11);
    EngineRun run(0x5EED0001, 40.0, 19.0);
    std::vector<Step> steps = {
        idle(45),    cruise(8, 2200, 45), cruise(10, 2900, 80), cruise(6, 2400, 40), cruise(9, 3300, 100),
        brake(2500), cruise(8, 2800, 60), cruise(8, 3500, 95)};
    for (int i = 0; i < 4; ++i) {
        const std::vector<Step> l = lap(plan);
        steps.insert(steps.end(), l.begin(), l.end());
    }
    for (const Step &s : {cruise(10, 3000, 60), cruise(10, 2600, 45), cruise(8, 2200, 35), brake(1200)})
        steps.push_back(s);
    for (const Step &s : steps)
        run.drive(s);
    return run.log(kBoxRecords);
}

// The reference log: the base run the tuner made earlier on the same track, engine
// already warm, three flying laps.
QByteArray baseRunLog()
{
    Rng plan(0xBA5E);
    EngineRun run(0x5EED0002, 62.0, 16.0);
    std::vector<Step> steps = {idle(20), cruise(10, 2600, 60), cruise(10, 3300, 95), cruise(5, 3000, 70)};
    for (int i = 0; i < 3; ++i) {
        const std::vector<Step> l = lap(plan);
        steps.insert(steps.end(), l.begin(), l.end());
    }
    for (const Step &s : {cruise(12, 2900, 55), cruise(10, 2300, 40), brake(1200)})
        steps.push_back(s);
    for (const Step &s : steps)
        run.drive(s);
    return run.log(kRefRecords);
}

} // namespace demodata
