/*
 * Hands the command line to qMain and returns its result.
 */
#include "platform/desktop/app/QMain.h"

int main(int argc, char** argv)
{
    return qMain(argc, argv);
}
