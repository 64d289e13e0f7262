// SPDX-FileCopyrightText: 2026 Quillora developers
// SPDX-License-Identifier: LicenseRef-proprietary

#pragma once

// What a launcher or the shell can hand a program at its start: standard
// input, output or error closed (a launcher that runs it with 2>&-), an
// output whose reader is gone (a closed terminal, a restarted log
// collector), a file-size limit. Called first thing in main, before
// anything opens a file.
//
// A closed descriptor 0, 1 or 2 is opened on /dev/null, so that no file,
// socket or display connection the program opens later takes its number
// and receives what is written to standard output or error. SIGPIPE and
// SIGXFSZ no longer end the program without its close steps: a write to a
// pipe without a reader fails with EPIPE (a log line that goes nowhere),
// and a write beyond the file-size limit with EFBIG (reported like a full
// disk). The programs it starts get both signals' default back.
void PrepareStandardStreams();
