#pragma once
// The controls through which the user steers an automatic solve while it
// runs: the solving methods read them afresh at every check point, and the
// window's buttons ("停止/再開", "中止", "手順ごとに確認") set them from handlers
// nested in the solve's waits.

namespace tekora {

// Whether the solve stops to explain each step.
enum class StepConfirm {
    Off,       // no solve has begun, or the check box was cleared during one
    EachStep,  // "手順ごとに確認" was ticked when the solve began
    Silent,    // the solve runs through (the box unticked at the start, or ticked during it)
};

struct SolveControls {
    StepConfirm stepConfirm = StepConfirm::Off;
    bool running = false;         // not paused by "停止/再開"
    bool abortRequested = false;  // "中止"

    // "自動解法": EachStep when "手順ごとに確認" is ticked, else Silent;
    // running, and no abort asked for.
    void begin(bool confirmTicked) {
        stepConfirm = confirmTicked ? StepConfirm::EachStep : StepConfirm::Silent;
        running = true;
        abortRequested = false;
    }
    // "停止/再開": running -> paused or paused -> running. True when the press
    // paused the solve; its handler then keeps processing events for as long
    // as running stays false (a second press, nested there, resumes).
    bool togglePause() {
        running = !running;
        return !running;
    }
    // "中止": the method returns at its next check point.
    void requestAbort() { abortRequested = true; }
    // A click on "手順ごとに確認": Silent when now ticked, Off when not, so any
    // click during a solve ends its explanations; a tick takes effect from the
    // next solve.
    void confirmBoxClicked(bool ticked) {
        stepConfirm = ticked ? StepConfirm::Silent : StepConfirm::Off;
    }
};

}  // namespace tekora
