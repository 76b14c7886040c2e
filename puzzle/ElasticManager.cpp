/*
 * Changes the thickness of a band's tube and passes animation triggers to its nails.
 * ChangeSplineMeshSize writes the size directly and falls back to a tween only when the channel
 * did not take it; the tween then feeds its values through AdjustSize. Both write the minimum and
 * maximum scale alike, so the tube has no range of thickness between them.
 */
#include "puzzle/ElasticManager.h"

#include "kit/AnimatorExtensions.h"
#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Animator.h"
#include "puzzle/CurvedLineRenderer.h"
#include "puzzle/ElasticCollider.h"
#include "puzzle/Nail.h"

REGISTER_COMPONENT(ElasticManager);

void ElasticManager::PlayAnimationOnNails(const std::string& trigger) {
    for (const Ref<Nail>* target : {&target1, &target2, &target3, &target4}) {
        // Targets and their animators are optional; a missing one is skipped so that the other
        // nails still play.
        if (!*target) continue;
        Animator* anim = (*target)->anim.TryGet();
        if (!anim) continue;
        // Clears triggers left over from earlier calls, which could otherwise fire after or
        // instead of the new one.
        Vek::AnimatorExtensions::ResetTriggers(*anim);
        anim->SetTrigger(trigger);
    }
}

void ElasticManager::ChangeSplineMeshSize(float newSize) {
    if (!splineMesh) return;
    // A tween still easing towards an older size would overwrite the size set here on its next step.
    sizeValueTween.Kill();
    SplineMesh::Channel& channel = splineMesh->GetChannel(0);
    Vector3 scale(newSize, newSize, 0);
    channel.SetMaxScale(scale);
    channel.SetMinScale(scale);
    // Reads the value back to see whether the channel accepted it. The tween is needed only when
    // the channel still reports another size, and it starts from that reported size.
    if (channel.maxScale().x == newSize) return;
    sizeValueTween =
        FloatTween::To(
            channel.maxScale().x, newSize, sizeAdjustmentDuration, [this](float v) { AdjustSize(v); }, this)
            .SetEase(sizeAdjustmentEasing);
}

// Called on each tween step, so it must not kill sizeValueTween as ChangeSplineMeshSize does; that
// would end the tween at its first step.
void ElasticManager::AdjustSize(float newSize) {
    if (!splineMesh) return;
    SplineMesh::Channel& channel = splineMesh->GetChannel(0);
    Vector3 scale(newSize, newSize, 0);
    channel.SetMaxScale(scale);
    channel.SetMinScale(scale);
}

void ElasticManager::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("colliderPrefab", colliderPrefab);
    v("sizeAdjustmentDuration", sizeAdjustmentDuration);
    v("sizeAdjustmentEasing", sizeAdjustmentEasing);
    v("meshRenderer", meshRenderer);
    v("curvedLineRenderer", curvedLineRenderer);
    v("splineMesh", splineMesh);
    v("target1", target1);
    v("target2", target2);
    v("target3", target3);
    v("target4", target4);
    v("left", left);
    v("right", right);
    v("up", up);
    v("down", down);
    v("upAux", upAux);
    v("downAux", downAux);
    v("upRight", upRight);
    v("upLeft", upLeft);
    v("downRight", downRight);
    v("downLeft", downLeft);
    v("upRight2", upRight2);
    v("upLeft2", upLeft2);
    v("downRight2", downRight2);
    v("downLeft2", downLeft2);
}
