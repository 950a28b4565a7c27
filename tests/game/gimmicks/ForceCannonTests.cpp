/*
 * Checks when cannons fire, how many shots they fire and how those shots move, for the plain
 * stream, the rhythmic volleys and the variant that mixes in keys. A cannon is built inactive with
 * a spawner beside it, gets its counts and timings through public fields, and starts when Active
 * is called. Time then advances in fixed frames, and the spawner's list shows how many shots have
 * gone out.
 */
#include "../ropes/RopeTestSupport.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "game/gimmicks/CannonObj.h"
#include "game/gimmicks/KeyCannonObj.h"
#include "game/gimmicks/RhythmCannonObj.h"

using engine::Vector3;

namespace {

constexpr float kStep = 0.02f;

class ForceCannon : public ropetest::RopeWorld {
protected:
    static void Step(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Runtime::Get().Frame(kStep);
    }
    // Adding 0.5 rounds to the nearest frame. A quotient such as 1.1 / 0.02 may land just under
    // 55, and plain truncation would then lose a frame.
    static void Seconds(float s) { Step(static_cast<int>(s / kStep + 0.5f)); }

    // An inactive shot template: a weightless ball, so only the kick moves it.
    static engine::GameObject* ShotTemplate(const char* name) {
        auto* go = engine::GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetMaxAngularVelocity(100.0f);
        return go;
    }

    template <class T>
    T* MakeCannon(float turnDeg = 0.0f) {
        // Kept inactive until the spawner has its template and the cannon its power, so the cannon
        // starts with both ready.
        auto* go = engine::GameObject::Create("Cannon");
        go->SetActive(false);
        go->transform()->SetPosition({1.0f, 2.0f, 0.0f});
        go->transform()->SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, turnDeg));
        go->AddComponent<Tavrin::Spawner>()->Init(Tavrin::ObjectType::Null, ShotTemplate("Shot"));
        T* cannon = go->AddComponent<T>();
        cannon->power = 10;
        go->SetActive(true);
        return cannon;
    }

    // Reads the number of shots off the spawner's list. The tests that count this way put no shot
    // back into the pool.
    static int Fired(const Tavrin::Spawner* spawner) { return static_cast<int>(spawner->SpawnList().size()); }
    static int Fired(const CannonObj* cannon) { return Fired(cannon->objSpawner.get()); }
};

}  // namespace

TEST_F(ForceCannon, WaitsForTheStageThenFiresItsCountAndStops) {
    auto* cannon = MakeCannon<CannonObj>(-90.0f);
    cannon->maxCountOfSpawn = 4;
    Step(30);
    ASSERT_EQ(cannon->objSpawner.get(), cannon->GetComponent<Tavrin::Spawner>());
    EXPECT_EQ(Fired(cannon), 0) << "nothing before Active";
    cannon->Active();
    // The first shot leaves inside Active itself, before a frame has run; its kick follows later,
    // which is why the velocity is read after three more frames.
    EXPECT_EQ(Fired(cannon), 1);
    engine::Rigidbody* first = cannon->objSpawner->SpawnList()[0]->gameObject()->GetComponent<engine::Rigidbody>();
    EXPECT_NEAR(first->transform()->position().x, 1.0f, 1e-4f) << "fired from the mouth";
    Step(3);
    // Along the cannon's up axis, turned a quarter clockwise: +x.
    EXPECT_NEAR(first->velocity().x, 10.0f, 1e-3f);
    EXPECT_NEAR(first->velocity().y, 0.0f, 1e-3f);
    Seconds(0.5f);
    EXPECT_EQ(Fired(cannon), 2) << "one shot every duration (plus the frame before the kick)";
    // Five more seconds would be enough for about ten shots, so stopping at 4 shows that the limit
    // ended the stream.
    Seconds(5.0f);
    EXPECT_EQ(Fired(cannon), 4);
    EXPECT_FALSE(cannon->IsFiring());
}

TEST_F(ForceCannon, FinishGimmickStopsTheStreamAtOnce) {
    for (bool rhythm : {false, true}) {
        SCOPED_TRACE(rhythm ? "mid-volley" : "mid-stream");
        engine::Runtime::Reset();
        CannonObj* cannon = rhythm ? MakeCannon<RhythmCannonObj>() : MakeCannon<CannonObj>();
        cannon->Active();
        Seconds(1.1f);
        const int fired = Fired(cannon);
        // The stop has to fall in the middle to prove anything: some shots are out, but fewer than
        // the five of a full volley.
        ASSERT_GE(fired, 2);
        ASSERT_LT(fired, 5);
        cannon->FinishGimmick();
        EXPECT_FALSE(cannon->IsFiring());
        // Longer than the pause between volleys, so a rhythm cannon that had not really stopped
        // would fire again in this time.
        Seconds(6.0f);
        EXPECT_EQ(Fired(cannon), fired);
    }
}

TEST_F(ForceCannon, ASecondActiveRestartsTheStreamInsteadOfDoublingIt) {
    auto* cannon = MakeCannon<CannonObj>();
    // High enough that the limit cannot hide a second stream running beside the first.
    cannon->maxCountOfSpawn = 100;
    cannon->Active();
    Seconds(0.2f);
    cannon->Active();
    // The second start fires at 0, 0.52, 1.04 and 1.56 s; the next shot would be due at 2.08 s.
    // With the one from the first start that makes 5, while a stream left running would add more.
    Seconds(1.9f);
    // 1 from the first start, then one every 0.5 s (and a frame) from the second.
    EXPECT_EQ(Fired(cannon), 5);
}

TEST_F(ForceCannon, RhythmCannonFiresVolleysAndChecksTheTotalOnlyBetweenThem) {
    auto* cannon = MakeCannon<RhythmCannonObj>();
    // 7 falls inside the second volley. After five shots the total is not reached, so another
    // volley begins, and it runs to its end at 10 before the count is looked at again.
    cannon->maxCountOfSpawn = 7;
    cannon->Active();
    // A volley: 5 shots 0.5 s apart, the fifth at 2 s.
    Seconds(0.1f);
    EXPECT_EQ(Fired(cannon), 1);
    Seconds(2.0f);
    EXPECT_EQ(Fired(cannon), 5);
    // Pause: 0.5 s after the last shot, then 3 s.
    Seconds(3.1f);
    // 5.2 s have passed and the pause lasts until 2 + 0.5 + 3 = 5.5 s, so the sixth shot shows up
    // after the next 0.6 s.
    EXPECT_EQ(Fired(cannon), 5);
    Seconds(0.6f);
    EXPECT_EQ(Fired(cannon), 6);
    Seconds(10.0f);
    EXPECT_EQ(Fired(cannon), 10) << "two full volleys for a total of 7";
    EXPECT_FALSE(cannon->IsFiring());
}

TEST_F(ForceCannon, RhythmCannonWithNothingToFireEndsAtOnce) {
    auto* cannon = MakeCannon<RhythmCannonObj>();
    // The total is also checked before the first volley, so a limit of zero lets no shot out.
    cannon->maxCountOfSpawn = 0;
    cannon->Active();
    Step(2);
    EXPECT_EQ(Fired(cannon), 0);
    EXPECT_FALSE(cannon->IsFiring());
}

TEST_F(ForceCannon, RhythmShotsLeaveStillBeforeTheKickAndSpinOnlyWhenRolling) {
    for (bool rolling : {true, false}) {
        SCOPED_TRACE(rolling);
        engine::Runtime::Reset();
        auto* cannon = MakeCannon<RhythmCannonObj>();
        cannon->isRolling = rolling;
        // Shots fall at 0 and 0.1 s, and the next volley starts at 0.1 + 0.1 + 0.2 = 0.4 s.
        cannon->spawnCountOnOnce = 2;
        cannon->duration = 0.1f;
        cannon->repeatDuration = 0.2f;
        cannon->Active();
        Step();
        engine::Transform* shot = cannon->objSpawner->SpawnList()[0].get();
        auto* rb = shot->gameObject()->GetComponent<engine::Rigidbody>();
        EXPECT_NEAR(rb->velocity().y, 10.0f, 1e-3f);
        if (rolling) EXPECT_GT(rb->angularVelocity().magnitude(), 0.0f);
        else EXPECT_EQ(rb->angularVelocity(), Vector3::zero);
        // Put back in the pool while moving; it comes out again with only the kick.
        rb->SetVelocity({-30.0f, 5.0f, 0.0f});
        shot->gameObject()->SetActive(false);
        // The second shot, due at 0.1 s, borrows this copy again. Its old velocity must be cleared
        // before the kick; otherwise x would still be −30 and y would be 5 + 10 = 15.
        Seconds(0.35f);
        ASSERT_TRUE(shot->gameObject()->activeSelf()) << "the pool lends the free copy again";
        EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-3f);
        EXPECT_NEAR(rb->velocity().y, 10.0f, 1e-3f);
    }
}

TEST_F(ForceCannon, KeyCannonFiresAKeyAtItsTimingInEveryVolley) {
    struct Case {
        // A key takes the place of a ball and counts towards the total: 9 shots in volleys of
        // three with the key second give 3 keys and 6 balls. If keyAt is larger than the volley,
        // as with 5 in a volley of 3, no key comes out.
        int32_t perVolley, keyAt, total;
        int keys, balls;
    };
    // Three volleys of three, keys second; a single-shot volley never reaches shot 2.
    for (Case c : {Case{3, 2, 9, 3, 6}, Case{3, 1, 3, 1, 2}, Case{1, 2, 4, 0, 4}, Case{3, 5, 3, 0, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.perVolley << " per volley, key at " << c.keyAt);
        engine::Runtime::Reset();
        auto* cannon = MakeCannon<KeyCannonObj>();
        // Keys come from a pool of their own, so keys and balls can be counted apart.
        auto* keyPool = engine::GameObject::Create("KeyPool")->AddComponent<Tavrin::Spawner>();
        keyPool->Init(Tavrin::ObjectType::Null, ShotTemplate("Key"));
        cannon->keySpawner.Reset(keyPool);
        cannon->spawnCountOnOnce = c.perVolley;
        cannon->putKeyTimingNum = c.keyAt;
        cannon->maxCountOfSpawn = c.total;
        cannon->duration = 0.1f;
        cannon->repeatDuration = 0.3f;
        cannon->Active();
        Seconds(8.0f);
        EXPECT_FALSE(cannon->IsFiring());
        EXPECT_EQ(Fired(keyPool), c.keys);
        EXPECT_EQ(Fired(cannon), c.balls);
        for (const auto& key : keyPool->SpawnList()) {
            auto* rb = key->gameObject()->GetComponent<engine::Rigidbody>();
            EXPECT_EQ(rb->angularVelocity(), Vector3::zero) << "keys fly without spin";
            EXPECT_GT(rb->velocity().y, 9.9f);
        }
    }
}
