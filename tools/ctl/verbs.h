#pragma once
#include "tools/ctl/verb.h"

// The verbs of the control command, one file each.
namespace ctl {

int VerbLog(const Args& args, std::FILE* out);     // log [-f]: the unit log, followed with -f
int VerbMemory(const Args& args, std::FILE* out);  // memory BYTES: memory the unit counts as in use
int VerbTap(const Args& args, std::FILE* out);      // tap X Y: a press and release on the touch screen
int VerbDrag(const Args& args, std::FILE* out);     // drag X1 Y1 X2 Y2 [MS]: a press, moves, a release
int VerbShot(const Args& args, std::FILE* out);     // shot FILE.png: the unit screen as a PNG
int VerbCard(const Args& args, std::FILE* out);     // card insert|remove: the storage card
int VerbWindows(const Args& args, std::FILE* out);  // windows: the windows in z-order, front first
int VerbMsgbox(const Args& args, std::FILE* out);   // msgbox close|list: the open message boxes
int VerbFrame(const Args& args, std::FILE* out);    // frame HEX: a microcontroller frame from its ModeCode on
int VerbMode(const Args& args, std::FILE* out);     // mode CODE: the microcontroller asks for a screen
int VerbCommands(const Args& args, std::FILE* out);  // commands: what the microcontroller received
int VerbSet(const Args& args, std::FILE* out);       // set NAME on|off: a switch of the microcontroller's state
int VerbFirmware(const Args& args, std::FILE* out);  // firmware mcu|bt [QUIRK N]: the microcontroller starts a transfer
int VerbBt(const Args& args, std::FILE* out);        // bt REQUEST: the Bluetooth module simulator
int VerbMedia(const Args& args, std::FILE* out);     // media ...: the media board's control requests
int VerbState(const Args& args, std::FILE* out);     // state [--raw]: the shared blocks of "CommMapFile"
int VerbVideo(const Args& args, std::FILE* out);     // video SOURCE [CONTENT]|off: a video source in front
int VerbWheel(const Args& args, std::FILE* out);     // wheel music N MS | wheel call BITS MS: a held wheel key
int VerbCamera(const Args& args, std::FILE* out);    // camera [signal|format|picture|fail|requests ...]: the video input
int VerbRestart(const Args& args, std::FILE* out);   // restart: the unit restarted as by its power switch
int VerbScript(const Args& args, std::FILE* out);    // script FILE: verbs one per line, with "wait MS"

}  // namespace ctl
