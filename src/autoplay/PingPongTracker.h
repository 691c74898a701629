#pragma once

// Follows a value that a ping-pong tween drives back and forth at a steady speed (the jump
// obstacles' swing, the barriers' odd-level sway, the ground's sway) and tells where it will
// be a while from now. Bounds and speed are either known up front or learnt by watching.
class PingPongTracker {
public:
    // A value watched for its bounds and speed; a change larger than `teleport` in one
    // observation is a placement, not motion, and starts the watch again.
    explicit PingPongTracker(float teleport) : m_teleport(teleport) {}

    // The bounds are known: the value turns exactly there.
    void SetBounds(float low, float high);
    // The speed is known (units per second), not learnt.
    void SetSpeed(float speed);

    void Observe(float value, float dt);
    // Forgets what was seen (the value is about to be placed somewhere else).
    void Clear();

    float value() const { return m_value; }
    // Where the value will be `seconds` from the last observation.
    float Predict(float seconds) const;

private:
    // Past a bound it has not seen yet, the value is taken to go on straight.
    bool ExtendingRange() const;

    float m_teleport;
    float m_value = 0.f;
    float m_low = 0.f;
    float m_high = 0.f;
    float m_speed = 0.f;
    // -1 falling, +1 rising, 0 standing.
    int m_direction = 0;
    bool m_seen = false;
    bool m_knownBounds = false;
    bool m_knownSpeed = false;
};
