/*
 * Starts a game program with posix_spawn, with redirections and a directory change applied in the
 * child, and blocks until it ends. Standard input comes from a file written beforehand, and output
 * is read back from a file afterwards. The whole-file read and write helpers here are also what
 * the other test support uses for scripts and dumps.
 */
#include "tests/support/program_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace qbt::test {

ProgramRun RunGameProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::string& directory,
                          const std::map<std::string, std::string>& env, const std::string& input) {
  // Copying the environment into a map lets later entries replace earlier ones by name. QBT_HOST
  // is set before `env` is applied, so a caller can still override it.
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    const size_t eq = entry.find('=');
    if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  vars["QBT_HOST"] = "headless";
  for (const auto& [k, v] : env) vars[k] = v;
  std::vector<std::string> env_strings;
  for (const auto& [k, v] : vars) env_strings.push_back(k + "=" + v);
  std::vector<char*> envp;
  // These pointers point into env_strings, which must stay unchanged until posix_spawn has
  // returned.
  for (auto& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);

  std::vector<std::string> argv_strings{program};
  argv_strings.insert(argv_strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : argv_strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  // Input and output go through files: no pipe can fill up and stall.
  const std::string in_path = directory + "/.stdin";
  const std::string out_path = directory + "/.stdout";
  WriteFile(in_path, input);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  // This dup2 runs after fd 1 is opened, so standard error goes to the same .stdout file.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ProgramRun run;
  if (rc != 0) {
    run.output = "cannot start " + program;
    return run;
  }
  int status = 0;
  // There is no timeout: a program that never ends stalls the test here.
  waitpid(pid, &status, 0);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = ReadFile(out_path);
  return run;
}

void LinkGameFiles(const std::string& game, const std::string& directory) {
  for (const auto& entry : std::filesystem::directory_iterator(game)) {
    // is_regular_file follows symlinks, so files that are themselves links are linked in too,
    // while subdirectories are skipped.
    if (entry.is_regular_file())
      std::filesystem::create_symlink(entry.path(), std::filesystem::path(directory) / entry.path().filename());
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace qbt::test
