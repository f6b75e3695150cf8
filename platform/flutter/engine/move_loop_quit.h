#ifndef FLUTTER_STANDIN_ENGINE_MOVE_LOOP_QUIT_H_
#define FLUTTER_STANDIN_ENGINE_MOVE_LOOP_QUIT_H_

namespace flutter_standin {

// Windows' move and size loops end on a quit message and post it again, so that the loop below
// them ends too; Wine's end on it and drop it. Under Wine this puts Windows' behaviour back on the
// calling thread (once per thread), so that an app whose quit comes during a drag ends as it does
// on Windows. Does nothing on Windows.
void RepostQuitTakenByMoveLoops();

}  // namespace flutter_standin

#endif  // FLUTTER_STANDIN_ENGINE_MOVE_LOOP_QUIT_H_
