/*
 * Tries out flap plans by simulation and says whether the winning one flaps at once. FlapNow runs
 * Evaluate for each possible first flap step and for no flap at all, and ranks the results with
 * Worth. Evaluate integrates the height step by step, measures room against the floor and the
 * forecast's gaps, and asks AimHeight when to flap again. No state is kept between calls, so each
 * physics step plans afresh from the flyer it is given.
 */
#include "autoplay/FlapPlanner.h"

#include "autoplay/FlapForecast.h"

#include <algorithm>
#include <cmath>

// Room decides only between plans clear for equally many steps: 54 clear steps with little room
// beat 53 with plenty.
bool FlapPlanner::Worth::operator<(const Worth& other) const {
    if (clearSteps != other.clearSteps) {
        return clearSteps < other.clearSteps;
    }
    return room < other.room;
}

bool FlapPlanner::FlapNow(const Flyer& flyer, const FlapForecast& forecast, float step) const {
    // A wait of kSteps is never reached by the step loop, so this is the plan without flaps.
    Worth best = Evaluate(flyer, forecast, step, kSteps);
    bool flapNow = false;
    // Later flaps first: flapping now must be strictly better than every wait.
    for (int wait = kSteps - 1; wait >= 0; --wait) {
        const Worth worth = Evaluate(flyer, forecast, step, wait);
        if (best < worth) {
            best = worth;
            flapNow = wait == 0;
        }
    }
    return flapNow;
}

FlapPlanner::Worth FlapPlanner::Evaluate(const Flyer& flyer, const FlapForecast& forecast,
                                         float step, int wait) const {
    Worth worth{0, 0.f};
    float y = flyer.y;
    float velocity = flyer.velocityY;
    int lastFlap = -kFlapSpacing;
    for (int n = 0; n < kSteps; ++n) {
        const float now = step * float(n);
        // A repeat flap needs the first one done, the spacing kept and the height below the aim at
        // the start of the step.
        const bool keepingUp =
            n > wait && n - lastFlap >= kFlapSpacing &&
            y < AimHeight(flyer, forecast, flyer.x + flyer.forwardSpeed * now, now);
        if (n == wait || keepingUp) {
            velocity = flyer.flapSpeed;
            lastFlap = n;
        }
        // Speed changes before height, and the sign of the old speed picks the gravity. Swapping
        // these lines would shift every predicted height.
        velocity -= (velocity < 0.f ? flyer.fallingGravity : flyer.gravity) * step;
        y += velocity * step;
        const float seconds = step * float(n + 1);
        const float x = flyer.x + flyer.forwardSpeed * seconds;
        float room = std::min(kEnoughRoom, y - flyer.radius - forecast.floorTop());
        for (int c = 0; c < forecast.columnCount(); ++c) {
            const FlapForecast::Column& column = forecast.column(c);
            if (std::abs(x - column.x) > column.halfWidth + flyer.radius) {
                continue;
            }
            // A passed pair closes behind the character, each pipe by half the gap a second.
            const FlapForecast::Gap gap = forecast.GapAt(c, x, seconds, flyer.radius + kMargin);
            const float top = gap.top;
            const float bottom = gap.bottom;
            // It starts as soon as the character's front reaches the middle.
            const float passed = x + flyer.radius - column.x;
            const float sincePassed = passed / std::max(flyer.forwardSpeed, 1.f);
            // With a gap of 60 and 0.5 s since passing, each edge has moved in by 0.5 * 60 * 0.5 =
            // 15.
            const float closing = passed > 0.f ? 0.5f * (top - bottom) * sincePassed : 0.f;
            const float above = top - flyer.radius - y - closing;
            const float below = y - flyer.radius - bottom - closing;
            room = std::min(room, std::min(above, below));
        }
        room -= kMargin;
        // The plan ends here, keeping the steps and room earned before this one.
        if (room <= 0.f) {
            return worth;
        }
        worth.clearSteps = n + 1;
        worth.room += room;
    }
    return worth;
}

float FlapPlanner::AimHeight(const Flyer& flyer, const FlapForecast& forecast, float x,
                             float seconds) const {
    for (int c = 0; c < forecast.columnCount(); ++c) {
        const FlapForecast::Column& column = forecast.column(c);
        const float reach = column.halfWidth + flyer.radius;
        if (x > column.x + reach) {
            continue;
        }
        const FlapForecast::Gap gap = forecast.GapAt(c, x, seconds, flyer.radius + kMargin);
        const float bottom = gap.bottom + flyer.radius;
        const float top = gap.top - flyer.radius;
        const bool between = x >= column.x - reach;
        // For a gap from 50 to 100 and radius 6.5, the centre may lie between 56.5 and 93.5. The
        // aim is 56.5 + 0.3 * 37 = 67.6 before the column and 56.5 + 1.5 + 3 = 61 inside it.
        return bottom + (between ? kMargin + kAimInColumn : kAimInGap * (top - bottom));
    }
    return forecast.floorTop() + kCruiseHeight;
}
