/*
 * Holds both figures between timed takes and lets a phase that isn't running through at once.
 */
#include "ui/PanelFigures.h"

void TakePanelFigures(PanelFigures& figures, double now, float framesPerSecond, double phase, bool phaseRuns)
{
    if (!figures.taken || now >= figures.takenAt + kFiguresPeriod || now < figures.takenAt) {
        figures.framesPerSecond = framesPerSecond;
        figures.phase = phase;
        figures.takenAt = now;
        figures.taken = true;
    } else if (!phaseRuns) {
        // takenAt stays, so the frame rate keeps its own period.
        figures.phase = phase;
    }
}
