#pragma once

#include "forms/form_picture.h"

namespace kit {

class BoxTurns;

// The board the hall sees: a picture of a form, as large as fits whatever size it is given,
// centred, where every box that a new state shows otherwise turns over to it (see BoxTurns)
// and the others stand still.
class HallView : public FormPicture {
public:
    explicit HallView(const FormView& original, QWidget* parent = nullptr);
    HallView(const Form& form, std::span<const Control> overlays, QWidget* parent = nullptr);

    // Shows `state`, each box that it changes turning over to its new face.
    void showTurning(const FormState& state);

    // Its boxes turning over.
    BoxTurns& turns() { return *m_turns; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void startTurning();

    BoxTurns* m_turns = nullptr; // its own child
};

} // namespace kit
