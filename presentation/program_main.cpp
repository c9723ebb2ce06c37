#include "game/form.h"
#include "game/program.h"
#include "platform/sdl/message_box.h"

int main(int, char**) {
  Tvform form;
  form.Services.ShowMessage = ShowMessageBox;
  FormCreate(form, "./");
  return 0;
}
