/*
 * Runs the swipe hint as one endless routine. PlayTutorial starts it, StopLoop ends it, and the
 * handle they share, loopCor, tells IsPlaying whether it still runs. One cycle fades the hand in,
 * presses, drags hand and circle together, brightens the text, then lifts and fades out, 5.4
 * seconds of waits in all.
 */
#include "game/stages/TutorialFinger.h"

#include "engine/core/Color.h"
#include "engine/core/Transform.h"
#include "engine/core/Routine.h"

void TutorialFinger::Fields(engine::FieldVisitor& v) {
    ImageParts::Fields(v);
    v("distance", distance);
    v("cutText", cutText);
    v("circleImage", circleImage);
    v("direction", direction);
}

void TutorialFinger::PlayTutorial() {
    // Stopping first keeps a second call from leaving two loops that move the same hand.
    StopLoop();
    loopCor = StartRoutine(Loop());
}

void TutorialFinger::StopLoop() {
    if (loopCor) StopRoutine(loopCor);
    loopCor = {};
}

bool TutorialFinger::IsPlaying() const { return loopCor && engine::RoutineScheduler::IsRunning(loopCor); }

engine::Routine TutorialFinger::Loop() {
    Tavrin::ImageParts* circle = circleImage.get();
    // Read once, before the first move, so later cycles return to the same place.
    const engine::Vector2 start = circle ? circle->MyAnchoredPos() : engine::Vector2::zero;
    // The direction is used as given: (1, 0) with 200 ends 200 to the right, and a longer vector
    // lengthens the drag.
    const engine::Vector2 end = start + direction * static_cast<float>(distance);
    // The hand presses the circle and drags it: it keeps its laid-out offset
    // from the circle all the way.
    const engine::Vector2 fingerStart = MyAnchoredPos();
    const engine::Vector2 fingerEnd = fingerStart + (end - start);
    const engine::Color shown = engine::Color::white;
    const engine::Color hidden(1.0f, 1.0f, 1.0f, 0.0f);
    const engine::Color dimText(1.0f, 1.0f, 1.0f, 0.4f);
    const engine::Vector3 rest = transform()->localEulerAngles();
    for (;;) {
        if ((circle = circleImage.get())) {
            circle->Hide();
            circle->MovePositionOnAnchor(start);
        }
        MovePositionOnAnchor(fingerStart);
        ChangeColor(hidden, shown, 0.5f);
        if (Tavrin::TextParts* text = cutText.get()) text->ChangeTextColor(dimText);
        co_await engine::Seconds{0.8f};

        transform()->SetLocalEulerAngles({35.0f, rest.y, rest.z});
        if ((circle = circleImage.get())) circle->Show();
        co_await engine::Seconds{0.6f};

        if ((circle = circleImage.get())) circle->MovePosition(start, end, 2.0f);
        MovePosition(fingerStart, fingerEnd, 2.0f);
        // The drag lasts 2 seconds, so the hand rests for 0.2 seconds before the text brightens.
        co_await engine::Seconds{2.2f};

        if (Tavrin::TextParts* text = cutText.get()) {
            text->ChangeTextColor(shown);
            text->ChangeScale(engine::Vector3::one, engine::Vector3::one * 1.2f, 0.3f);
        }
        co_await engine::Seconds{0.3f};

        transform()->SetLocalEulerAngles({0.0f, rest.y, rest.z});
        ChangeColor(shown, hidden, 0.8f);
        if ((circle = circleImage.get())) circle->Hide();
        co_await engine::Seconds{1.5f};
    }
}
