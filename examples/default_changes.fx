# Changes to default.fx for the demo's later steps: y reads q0 | q1 instead of q0 & !q1 | d0, and
# q1's output pin goes.
# Run them with: zep_demo --then rebuild --changed 13,21 --edit examples/default_changes.fx
atom 13 4 top|y
  in 45 0 <- 11.3.0 ic 32 8
  in 45 1 <- 12.3.0 ic 33 7
  out 3 0
  pterm 0 45.0
  pterm 1 45.1
  pterm 2 const
  pterm 3 const
  pterm 4 const
remove 21
